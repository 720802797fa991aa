#!/usr/bin/env bash
# The window's frame times where the frame budget is set: Xvfb at 1280 x 720, Mesa's software
# GL on two pinned cores (taskset, LP_NUM_THREADS=2), each round an ordinary fight played by
# the bot (level 1, difficulty 5, 20 s) and an endless run from start level 100 on
# fast-forward to the live monsters' cap and then HOLD seconds more (default 30) with the
# crowd at the cap, every kind of feedback coming as it comes. Prints each round's
# "frames:" line (each drawn frame's start to the end of its swap, p50 and p99) with the
# load beside it, then the best and the median of the rounds.
#   scripts/frame-budget.sh [ROUNDS]   (build first; QUILLBAR_GAME=PATH measures another build,
#                                       QUILLBAR_CORES=10,11 pins to other cores than 0,1,
#                                       QUILLBAR_HOLD=S seconds at the cap)
set -euo pipefail
rounds=${1:-3}
root=$(cd "$(dirname "$0")/.." && pwd)
game=${QUILLBAR_GAME:-$root/build/quillbar}
cores=${QUILLBAR_CORES:-0,1}
hold=${QUILLBAR_HOLD:-30}
for tool in Xvfb taskset; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
[ -x "$game" ] || { echo "build it first: $game" >&2; exit 1; }

. "$root/scripts/lib/xvfb.sh"
xvfb_start 1280x720x24

frames() { sed -n 's/.*frames: .* p50 \([0-9.]*\) ms, p99 \([0-9.]*\) ms.*/\1 \2/p' "$1" | tail -1; }
load() { cut -d' ' -f1 /proc/loadavg; }

fight_run() {
  local log=$data/fight.log
  launch "$log" "$game" --level 1 --difficulty 5 --autoplay --quit-after 20
  wait "$pid" 2>/dev/null || true
  pid=
  frames "$log"
}
cap_run() {
  local log=$data/cap.log trace=$data/trace.jsonl
  rm -f "$trace"
  launch "$log" "$game" --endless --endless-start 100 --autoplay --fast --trace "$trace" \
    --quit-after 900
  wait_for_cap "$log" "$trace" 4
  sleep "$hold"
  finish
  frames "$log"
}

fights=() caps=()
for r in $(seq "$rounds"); do
  l0=$(load)
  read -r fp50 fp99 < <(fight_run)
  l1=$(load)
  read -r cp50 cp99 < <(cap_run)
  l2=$(load)
  echo "round $r: fight p50 $fp50 / p99 $fp99 ms (load $l0), cap p50 $cp50 / p99 $cp99 ms" \
    "(load $l1 to $l2)"
  fights+=("$fp99") caps+=("$cp99")
done
best() { printf '%s\n' "$@" | sort -g | sed -n 1p; }
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END{print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
echo "p99 of a fight: best $(best "${fights[@]}") ms, median $(median "${fights[@]}") ms;" \
  "at the endless cap: best $(best "${caps[@]}") ms, median $(median "${caps[@]}") ms" \
  "(pinned to $cores)"
