#!/usr/bin/env bash
# Where the resident memory of the game in a window goes, with the crowd at the endless cap:
# Xvfb, Mesa's software GL on two pinned cores (LP_NUM_THREADS=2), an endless run at start
# level 100 played by the aiming bot on fast-forward until the live monsters reach the cap,
# then /proc/PID/smaps_rollup and the resident set of each kind of mapping, in kB.
#   scripts/fight-memory.sh [SECONDS_AT_CAP]   (build first: build/quillbar)
#   scripts/fight-memory.sh --floor [SECONDS]   the same breakdown of build/tools/glfloor's
#                                               qb_gl_floor: one window, one shader, one
#                                               triangle, what the driver alone keeps
# QUILLBAR_SMAPS=FILE keeps a copy of the whole smaps for a closer look.
set -euo pipefail
floor=0
if [ "${1:-}" = --floor ]; then
  floor=1
  shift
fi
settle=${1:-5}
root=$(cd "$(dirname "$0")/.." && pwd)
game="$root/build/quillbar"
[ "$floor" = 1 ] && game="$root/build/tools/glfloor/qb_gl_floor"
command -v Xvfb >/dev/null || { echo "needs Xvfb" >&2; exit 1; }
[ -x "$game" ] || { echo "build it first: $game" >&2; exit 1; }

. "$root/scripts/lib/xvfb.sh"
xvfb_start 1920x1080x24

if [ "$floor" = 1 ]; then
  DISPLAY=$display LP_NUM_THREADS=2 taskset -c 0,1 "$game" $((settle + 10)) >"$data/log" 2>&1 &
  pid=$!
  sleep "$settle"
  line='"monsters":0,"cap":0'
else
  DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 \
    QUILLBAR_DATA_DIR=$data HOME=$data taskset -c 0,1 "$game" --endless --endless-start 100 \
    --autoplay --fast --trace "$data/trace.jsonl" --quit-after 400 >"$data/log" 2>&1 &
  pid=$!
fi

# The trace line says how many monsters live and the cap; a run lost at the cap keeps its
# crowd standing behind the results.
at_cap=$floor
for _ in $(seq $((floor ? 0 : 3600))); do
  kill -0 "$pid" 2>/dev/null || { echo "the game ended early:" >&2; cat "$data/log" >&2; exit 1; }
  line=$(tail -n 1 "$data/trace.jsonl" 2>/dev/null || true)
  if [[ $line =~ \"monsters\":([0-9]+),\"cap\":([0-9]+) ]] &&
    ((BASH_REMATCH[1] >= BASH_REMATCH[2])); then
    at_cap=1
    break
  fi
  sleep 0.1
done
((at_cap)) || { echo "the crowd never reached the cap" >&2; exit 1; }
[ "$floor" = 1 ] || sleep "$settle"
[ -n "${QUILLBAR_SMAPS:-}" ] && cp "/proc/$pid/smaps" "$QUILLBAR_SMAPS"
if [ "$floor" = 1 ]; then
  echo "qb_gl_floor after ${settle} s"
else
  echo "at the cap (${line#*\"monsters\":}" | sed 's/,"money.*//; s/$/)/'
  grep '^render:' "$data/log" || true  # a scene drawn below full scale holds its own target
fi
grep -E '^(Rss|Pss|Anonymous|Private_Dirty|Shared_Clean):' "/proc/$pid/smaps_rollup"
echo "threads: $(ls "/proc/$pid/task" | wc -l)"
awk '
  /^[0-9a-f]+-[0-9a-f]+ / {
    name = $6
    if (name == "") kind = "anonymous"
    else if (name ~ /libLLVM/) kind = "libLLVM"
    else if (name ~ /swrast_dri|_dri\.so/) kind = "swrast_dri.so"
    else if (name == "[heap]") kind = "heap"
    else if (name ~ /^\[stack/) kind = "main stack"
    else if (name ~ /SYSV|\/dev\/shm|memfd/) kind = "shared memory (X)"
    else if (name ~ /quillbar$|qb_gl_floor$/) kind = "the program binary"
    else if (name ~ /\.so/) kind = "other libraries"
    else kind = "other files"
    next
  }
  /^Rss:/ { rss[kind] += $2 }
  END { for (k in rss) printf "%8d kB  %s\n", rss[k], k }
' "/proc/$pid/smaps" | sort -rn
