#!/usr/bin/env bash
# The fight's feedback as docs/battle shows it: two moments of fights played by the aiming bot
# (fixed seeds, so the same frames come out every time), in English, German and Japanese, at
# 1280 x 720 and 960 x 540. The smaller screen's fight runs a little differently (the aim moves
# in pixels), so each size has its own moment.
#   feedback-LANG-WxH.png  a wave announced, a hurt monster's bar, damage numbers, a death pop
#                          with its coin flying to the wallet
#   basehit-LANG-WxH.png   a monster at the base: the base flashing red, the red screen edge,
#                          a monster flashing white as it is hit, its bar and numbers, a wave
#                          announced
#   settings-LANG-WxH.png  the settings panel with its screen shake and reduced motion switches
#   scripts/battle-shots.sh [OUT_DIR]   (build first: build/quillbar; default docs/battle)
# Each picture's log line says which feedback it shows.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/battle}
game="$root/build/quillbar"
[ -x "$game" ] || { echo "build it first: $game" >&2; exit 1; }
mkdir -p "$out"
# name level difficulty seed seconds-at-1280x720 seconds-at-960x540
moments=(
  "feedback 1 5 2 61.2 61.2"
  "basehit 2 3 2 64.8 64.8"
)
for pair in English:en German:de Japanese:ja; do
  lang=${pair%:*}
  short=${pair#*:}
  for m in "${moments[@]}"; do
    read -r name level difficulty seed t1280 t960 <<<"$m"
    for size in 1280x720 960x540; do
      w=${size%x*}
      h=${size#*x}
      t=$t1280
      [ "$w" = 960 ] && t=$t960
      file="$out/$name-$short-$size.png"
      "$game" --screenshot "$file" --level "$level" --difficulty "$difficulty" \
        --seed "$seed" --seconds "$t" --width "$w" --height "$h" --lang "$lang" 2>&1 |
        grep 'feedback shown' | sed "s|^screenshot: |$(basename "$file"): |"
    done
  done
  for size in 1280x720 960x540; do
    "$game" --screenshot "$out/settings-$short-$size.png" --panel SetttingUI --seconds 1 \
      --width "${size%x*}" --height "${size#*x}" --lang "$lang" >/dev/null 2>&1
  done
done
