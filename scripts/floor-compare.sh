#!/usr/bin/env bash
# The game beside the floor program (build/tools/glfloor/qb_gl_floor: one window, one two-line
# shader, one triangle a frame), what any program pays on this driver: Xvfb at 1280 x 720,
# Mesa's software GL on two pinned cores (taskset, LP_NUM_THREADS=2), in turn A B A B, each
# round the floor then the game in the city, in a fight and at the endless cap. Prints each
# round and then the medians with the ratios game / floor:
#   first swap       the start line of each ("start: first frame N ms after the process began"),
#                    from ten short starts of each in turn (the first swap moves most with load)
#   resident peak    VmHWM; its share above the floor is the game's peak minus the floor's, the
#                    driver's pages counted in both
#   frames           a fight played by the bot (level 1, difficulty 5): each drawn frame's start
#                    to the end of its swap, p50 and p99 (the "frames:" line at the end)
#   idle CPU         the city left alone from 12 to 22 s (the idle pace starts after 10 s
#                    without input), a share of one core
#   scripts/floor-compare.sh [ROUNDS]   (build first; QUILLBAR_GAME=PATH measures another build,
#                                        QUILLBAR_CORES=2,3 pins to other cores than 0,1)
set -euo pipefail
rounds=${1:-5}
root=$(cd "$(dirname "$0")/.." && pwd)
game=${QUILLBAR_GAME:-$root/build/quillbar}
floor=$root/build/tools/glfloor/qb_gl_floor
for tool in Xvfb taskset; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
for b in "$game" "$floor"; do
  [ -x "$b" ] || { echo "build it first: $b" >&2; exit 1; }
done

. "$root/scripts/lib/xvfb.sh"
xvfb_start 1280x720x24
ticks=$(getconf CLK_TCK)
cores=${QUILLBAR_CORES:-0,1}

hwm_kb() { awk '/^VmHWM:/{print $2}' "/proc/$pid/status"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
first_swap() { sed -n 's/.*start: first frame \([0-9.]*\) ms.*/\1/p' "$1" | sed -n 1p; }
frame_p() { sed -n "s/.*frames: .* p50 \([0-9.]*\) ms, p99 \([0-9.]*\) ms.*/\\$2/p" "$1" | tail -1; }
# idle_share: the core share over 12..22 s of the running process (called at 12 s)
idle_share() {
  local c0 c1
  c0=$(cpu_ticks)
  sleep 10
  c1=$(cpu_ticks)
  awk -v a="$c0" -v b="$c1" -v t="$ticks" 'BEGIN{printf "%.1f", 100 * (b - a) / t / 10}'
}

# The city (and the floor): first swap, idle CPU, resident peak after 24 s, frames.
# prints "first_swap idle_percent hwm_kb p50 p99"
city_run() {
  local log=$data/city.log
  launch "$log" "$@"
  sleep 12
  local idle
  idle=$(idle_share)
  sleep 2
  local hwm
  hwm=$(hwm_kb)
  finish
  echo "$(first_swap "$log") $idle $hwm $(frame_p "$log" 1) $(frame_p "$log" 2)"
}
# A fight for 15 s: prints "hwm_kb p50 p99"
fight_run() {
  local log=$data/fight.log
  launch "$log" "$@"
  sleep 14.5
  local hwm
  hwm=$(hwm_kb)
  finish
  echo "$hwm $(frame_p "$log" 1) $(frame_p "$log" 2)"
}
# An endless run from level 100 on fast-forward until the live monsters reach the cap, then
# 5 s more: prints "hwm_kb"
cap_run() {
  local log=$data/cap.log trace=$data/trace.jsonl
  rm -f "$trace"
  launch "$log" "$game" --endless --endless-start 100 --autoplay --fast --trace "$trace" \
    --quit-after 900
  wait_for_cap "$log" "$trace" 0
  sleep 5
  hwm_kb
  finish
}

# start_run COMMAND...: the first swap of a start closed after a second
start_run() {
  local log=$data/start.log
  launch "$log" "$@"
  wait "$pid" 2>/dev/null || true
  pid=
  first_swap "$log"
}

mib() { awk -v k="$1" 'BEGIN{printf "%.1f", k / 1024}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN{printf "%.2f", (b > 0) ? a / b : 0}'; }
median() { sort -g | awk '{v[NR]=$1} END{print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

declare -A col  # col[name] = one value per round, one a line
add() { col[$1]+="$2"$'\n'; }
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores; pinned to $cores"
for _ in $(seq $((rounds * 2 < 10 ? 10 : rounds * 2))); do
  f_swap=$(start_run "$floor" 1)
  g_swap=$(start_run "$game" --quit-after 1)
  add swap_g "$g_swap"; add swap_f "$f_swap"; add swap_r "$(ratio "$g_swap" "$f_swap")"
done
for r in $(seq "$rounds"); do
  read -r _ f_idle f_hwm f_p50 f_p99 < <(city_run "$floor" 30)
  read -r _ g_idle g_city _ < <(city_run "$game" --quit-after 30)
  read -r g_fight g_p50 g_p99 < <(fight_run "$game" --level 1 --difficulty 5 --autoplay \
    --quit-after 20)
  g_cap=$(cap_run)
  echo "round $r floor: idle ${f_idle} %, peak $(mib "$f_hwm") MiB," \
    "frames p50 ${f_p50} / p99 ${f_p99} ms"
  echo "round $r game:  idle ${g_idle} %, peak city $(mib "$g_city")" \
    "fight $(mib "$g_fight") cap $(mib "$g_cap") MiB, fight frames p50 ${g_p50} / p99 ${g_p99} ms"
  add idle_g "$g_idle"; add idle_f "$f_idle"
  add hwm_f "$(mib "$f_hwm")"
  for s in city fight cap; do
    v=g_$s
    add "hwm_$s" "$(mib "${!v}")"
    add "hwm_${s}_r" "$(ratio "${!v}" "$f_hwm")"
    add "hwm_${s}_d" "$(mib $((${!v} - f_hwm)))"
  done
  add p50_g "$g_p50"; add p50_f "$f_p50"; add p50_r "$(ratio "$g_p50" "$f_p50")"
  add p99_g "$g_p99"; add p99_f "$f_p99"; add p99_r "$(ratio "$g_p99" "$f_p99")"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
m() { printf '%s' "${col[$1]}" | median; }
echo
echo "first swap: medians of $(printf '%s' "${col[swap_g]}" | wc -l) starts of each in turn;" \
  "the rest: medians of $rounds rounds (ratios: the median of each round's game / floor)"
echo
echo "| what | game | floor | game / floor | game above the floor |"
echo "| --- | --- | --- | --- | --- |"
echo "| first swap | $(m swap_g) ms | $(m swap_f) ms | $(m swap_r) | |"
for s in city fight cap; do
  case $s in
    city) what="resident peak, the city" ;;
    fight) what="resident peak, a fight (level 1, difficulty 5)" ;;
    cap) what="resident peak, the endless cap" ;;
  esac
  echo "| $what | $(m "hwm_$s") MiB | $(m hwm_f) MiB | $(m "hwm_${s}_r") | $(m "hwm_${s}_d") MiB |"
done
echo "| frame p50, a fight | $(m p50_g) ms | $(m p50_f) ms | $(m p50_r) | |"
echo "| frame p99, a fight | $(m p99_g) ms | $(m p99_f) ms | $(m p99_r) | |"
echo "| idle CPU, the city left alone | $(m idle_g) % | $(m idle_f) % | | |"
