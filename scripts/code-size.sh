#!/usr/bin/env bash
# What CODINGSTYLE.md's "Size" section states, measured: the source files over 500 lines and
# the functions over 40 lines (Universal Ctags finds where each starts and ends), longest
# first, with the median length of all functions.   scripts/code-size.sh [FOLDER...]
set -euo pipefail
cd "$(dirname "$0")/.."
command -v ctags >/dev/null || { echo "needs Universal Ctags (apt-get install universal-ctags)" >&2; exit 1; }
folders=("${@:-src}")
echo "== files over 500 lines"
find "${folders[@]}" -name '*.cpp' -o -name '*.h' | xargs wc -l | grep -v ' total$' |
  awk '$1 > 500' | sort -rn
lengths=$(ctags -R --languages=C++ --kinds-C++=f --fields=+ne -o - "${folders[@]}" |
  awk -F'\t' '{ s = ""; e = ""; for (i = 4; i <= NF; i++) { if ($i ~ /^line:/) s = substr($i, 6); if ($i ~ /^end:/) e = substr($i, 5) }
               if (s != "" && e != "" && $1 !~ /^__anon/) printf "%d %s:%s %s\n", e - s + 1, $2, s, $1 }' | sort -rn)
echo "== functions over 40 lines: $(awk '$1 > 40' <<<"$lengths" | wc -l) of $(wc -l <<<"$lengths")," \
  "median $(awk '{ print $1 }' <<<"$lengths" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }') lines"
awk '$1 > 40' <<<"$lengths"
