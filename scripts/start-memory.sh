#!/usr/bin/env bash
# Start-up time and resident memory of the game in a window under Xvfb, beside another small
# SDL2 + OpenGL 3D game (neverball, when installed: apt-get install neverball) run the same
# way, interleaved A B A B so that a machine's drift hits both alike. For each run: the time
# until the window is on screen, and the resident set after SECONDS (the game in a fight at
# the top difficulty, neverball on its title screen). Prints medians and the ratios.
#   scripts/start-memory.sh [RUNS] [SECONDS]     (build first: build/quillbar)
set -euo pipefail
runs=${1:-5}
seconds=${2:-10}
root=$(cd "$(dirname "$0")/.." && pwd)
game="$root/build/quillbar"
other=$(command -v neverball || ls /usr/games/neverball 2>/dev/null || true)
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
[ -x "$game" ] || { echo "build the game first: $game" >&2; exit 1; }

. "$root/scripts/lib/xvfb.sh"
xvfb_start 1920x1080x24

# run COMMAND...: prints "ms_to_window rss_kb"
run() {
  local t0 t1 pid rss
  t0=$(date +%s%N)
  DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy QUILLBAR_DATA_DIR=$data \
    HOME=$data "$@" >/dev/null 2>&1 &
  pid=$!
  # Until a window of that process is mapped (or ten seconds at most).
  for _ in $(seq 1000); do
    DISPLAY=$display xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 && break
    sleep 0.01
  done
  t1=$(date +%s%N)
  sleep "$seconds"
  rss=$(awk '/^VmRSS:/{print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$(( (t1 - t0) / 1000000 )) $rss"
}

median() { sort -n | awk '{v[NR]=$1} END{print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

a_ms=() a_kb=() b_ms=() b_kb=() ratios_ms=() ratios_kb=()
for i in $(seq "$runs"); do
  read -r ms kb < <(run "$game" --level 1 --difficulty 5 --quit-after $((seconds + 5)))
  a_ms+=("$ms"); a_kb+=("$kb")
  echo "run $i quillbar:  window after ${ms} ms, ${kb} kB resident"
  if [ -n "$other" ]; then
    read -r oms okb < <(run "$other")
    b_ms+=("$oms"); b_kb+=("$okb")
    echo "run $i neverball: window after ${oms} ms, ${okb} kB resident"
    ratios_ms+=("$(awk -v a="$ms" -v b="$oms" 'BEGIN{printf "%.3f", a/b}')")
    ratios_kb+=("$(awk -v a="$kb" -v b="$okb" 'BEGIN{printf "%.3f", a/b}')")
  fi
done
echo "quillbar  median: window after $(printf '%s\n' "${a_ms[@]}" | median) ms," \
  "$(printf '%s\n' "${a_kb[@]}" | median) kB resident"
if [ -n "$other" ]; then
  echo "neverball median: window after $(printf '%s\n' "${b_ms[@]}" | median) ms," \
    "$(printf '%s\n' "${b_kb[@]}" | median) kB resident"
  echo "ratio quillbar/neverball (median of pairs): start $(printf '%s\n' "${ratios_ms[@]}" | median)," \
    "resident $(printf '%s\n' "${ratios_kb[@]}" | median)"
else
  echo "neverball is not installed: no ratios"
fi
