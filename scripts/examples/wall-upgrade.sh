#!/usr/bin/env bash
# A new game driven from the city through a wall upgrade and a restart: the first run buys
# the metal wall's first level with the 100 starting money and quits (saving), the second
# starts again over the same data folder and finds the level there; `save dump` shows it
# (wxMetalLevel XOR wxMetalLevelKey is 1).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="${QUILLBAR:-$here/../../build/quillbar}"
data="${1:-$(mktemp -d)}"
"$bin" --headless --script "$here/wall-upgrade.jsonl" --data-dir "$data" --seed 1
"$bin" --headless --script "$here/after-restart.jsonl" --data-dir "$data" --seed 1
"$bin" save dump --data-dir "$data" | python3 -c '
import json, sys
s = json.loads(sys.stdin.read().splitlines()[-1])
print("money", s["money"] ^ s["moneyKey"], "metal wall level", s["wxMetalLevel"] ^ s["wxMetalLevelKey"])'
