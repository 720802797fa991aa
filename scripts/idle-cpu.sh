#!/usr/bin/env bash
# Processor use of the game's window under Xvfb (no vsync there, so the frame cap paces it),
# on two pinned cores with LP_NUM_THREADS=2 as the render budgets are measured: the main city
# while the player moves the mouse, the same city left alone, and the window unmapped.
# Prints each as a share of one core.   scripts/idle-cpu.sh [SECONDS]   (build first)
set -euo pipefail
span=${1:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
game="$root/build/quillbar"
for tool in Xvfb xdotool taskset; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
. "$root/scripts/lib/xvfb.sh"
xvfb_start 1280x720x24
x() { DISPLAY=$display xdotool "$@"; }

DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy QUILLBAR_DATA_DIR=$data \
  LP_NUM_THREADS=2 taskset -c 0,1 "$game" >/dev/null 2>&1 &
pid=$!
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }  # user + system, all threads
# share SECONDS [COMMAND...]: the core share while COMMAND runs alongside (or nothing)
share() {
  local s=$1; shift
  local c0 c1
  c0=$(cpu)
  if [ $# -gt 0 ]; then "$@" & local helper=$!; fi
  sleep "$s"
  [ -n "${helper:-}" ] && kill "$helper" 2>/dev/null && wait "$helper" 2>/dev/null || true
  c1=$(cpu)
  awk -v a="$c0" -v b="$c1" -v t="$ticks" -v s="$s" 'BEGIN{printf "%.1f %% of a core\n", 100*(b-a)/t/s}'
}
window=
for _ in $(seq 100); do
  window=$(x search --onlyvisible --pid "$pid" 2>/dev/null | sed -n 1p) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the window did not show" >&2; exit 1; }
wiggle() { while true; do x mousemove --window "$window" 600 300; sleep 0.05; x mousemove --window "$window" 700 400; sleep 0.05; done; }
sleep 3
echo "city, mouse moving:   $(share "$span" wiggle)"
sleep 11  # the idle pace starts after ten seconds without input
echo "city, left alone:     $(share "$span")"
x windowunmap "$window"
sleep 1
echo "window unmapped:      $(share "$span")"
x windowmap "$window"
