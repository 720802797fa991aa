#!/usr/bin/env bash
# A new game driven from the city through a city upgrade and a restart: the first run taps the
# castle keep and buys city level 1 with the 100 starting money and quits (saving), the second
# starts again over the same data folder and finds the level there; `save dump` shows it
# (mainTa.level XOR mainTa.levelKey is 1).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="${QUILLBAR:-$here/../../build/quillbar}"
data="${1:-$(mktemp -d)}"
"$bin" --headless --script "$here/city-upgrade.jsonl" --data-dir "$data" --seed 1
"$bin" --headless --script "$here/after-restart.jsonl" --data-dir "$data" --seed 1
"$bin" save dump --data-dir "$data" | python3 -c '
import json, sys
s = json.loads(sys.stdin.read().splitlines()[-1])
print("money", s["money"] ^ s["moneyKey"], "city level", s["mainTa"]["level"] ^ s["mainTa"]["levelKey"])'
