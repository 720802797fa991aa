#!/bin/sh
# The garden's screenshots: saved games with plants at a chosen stage, taken offscreen.
# Usage: docs/garden/shots.sh [build dir]   (writes docs/garden/*.png)
set -e
here=$(dirname "$0")
bin=${1:-build}/quillbar
export SDL_VIDEODRIVER=offscreen
# save <dir> <stage or "mixed">: a saved game with the plant tower built, slots and plants.
save() {
  rm -rf "$1" && mkdir -p "$1"
  "$bin" save dump --data-dir "$1" 2>/dev/null | python3 -c '
import json, sys, datetime
s = json.load(sys.stdin)
stage = sys.argv[1]
now = int((datetime.datetime.now() - datetime.datetime(2020, 1, 1)).total_seconds())
grow = [300, 300, 300, 600, 900, 3600, 7200, 14400]
# How far through its growth each plant is: seed, sprout, grown, ripe.
share = {"0": [0.1] * 8, "1": [0.45] * 8, "2": [0.8] * 8, "3": [1.5] * 8,
         "mixed": [1.5, 0.1, 0.45, 0.8, 1.5, 0.45, 0.1, 0.8]}[stage]
plants = []
for k in range(8):
    start = now - int(grow[k] * share[k]) + 30  # the shot is taken a little later
    plants.append({"id": k, "startTime": start, "endTime": start + grow[k]})
s["plantTa"].update({"unLock": 1, "list": plants, "maxCount": 8, "maxCountKey": 0})
s["plantPosRelId"] = list(range(8))
s["shopLock"] = [1, 1, 0, 1, 1, 0, 1, 0]
s["money"], s["moneyKey"] = 2500, 0
s["diamond"], s["diamondKey"] = 30, 0
print(json.dumps(s))' "$2" | "$bin" save import --data-dir "$1"
}
shot() {  # shot <data dir> <file> <panel> [lang] [width height]
  "$bin" --screenshot "$here/$2" --data-dir "$1" --panel "$3" --lang "${4:-English}" \
    --width "${5:-1280}" --height "${6:-720}" --seconds 1.5 >/dev/null 2>&1
  rm -rf "$1" && cp -r "$1.keep" "$1"  # the screenshot saves the game; start each from the same
}
d=$(mktemp -d)
for st in 0 1 2 3; do
  save "$d/s$st" "$st" && cp -r "$d/s$st" "$d/s$st.keep"
  shot "$d/s$st" "garden-stage$st.png" garden
done
shot "$d/s1" "garden-stage1-960.png" garden English 960 540
save "$d/m" mixed && cp -r "$d/m" "$d/m.keep"
for lang in English German Japanese; do
  shot "$d/m" "plant-panel-$lang.png" plant "$lang"
done
shot "$d/m" "plant-panel-German-960.png" plant German 960 540
shot "$d/m" "garden-mixed.png" garden
rm -rf "$d"
