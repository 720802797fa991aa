#!/bin/sh
# The garden played through the script driver: a saved game with the plant tower built, a kind
# unlocked (an advertisement stands in for the missing coins), a slot, a sowing, the clock moved
# by the growth time, the harvest, a second sowing; then a restart, and the saved game dumped.
# Usage: docs/garden/run.sh [build dir] [data dir]
set -e
here=$(dirname "$0")
bin=${1:-build}/quillbar
data=${2:-$(mktemp -d)}
"$bin" save dump --data-dir "$data" 2>/dev/null |
  python3 -c 'import json,sys; s=json.load(sys.stdin); s["plantTa"]["unLock"]=1; print(json.dumps(s))' |
  "$bin" save import --data-dir "$data"
"$bin" --headless --script "$here/flow.jsonl" --data-dir "$data" 2>/dev/null
"$bin" --headless --script "$here/restart.jsonl" --data-dir "$data" 2>/dev/null
"$bin" save dump --data-dir "$data" 2>/dev/null |
  python3 -c 'import json,sys
s = json.load(sys.stdin)
m = lambda r, k: r[k] ^ r[k + "Key"]
print(json.dumps({"money": m(s, "money"), "plants": s["plantTa"]["list"],
                  "slots": m(s["plantTa"], "maxCount"), "shopLock": s["shopLock"],
                  "plantPosRelId": s["plantPosRelId"],
                  "achievements": {a["id"]: m(a, "count") for a in s["achvTa"]["list"]}}))'
