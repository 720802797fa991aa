#!/usr/bin/env bash
# Plays the campaign for seeds 1-5 with advertisements off and with every video finishing at
# once, several runs at a time (at most one per processor), and reports on their day lines:
#   OUT_DIR/runs/ads-off|ads-instant/seed-N.jsonl  each run's output (.log: its stderr,
#                                                  .data: the data folder it played on)
#   OUT_DIR/first-clears.md  per level and difficulty, the first-clear day over the seeds
#   OUT_DIR/progression.png  levels cleared by each day, median and range over the seeds
# usage: scripts/campaign-report.sh [DAYS] [OUT_DIR]   (defaults: 30 days, build/campaign-report)
# MINUTES_PER_DAY sets the play time of a day (default: the campaign's own); QUILLBAR and
# QB_PLOT name other binaries than the build folder's. Exit 1 when a run failed (the report is
# still written, with that run marked unfinished).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
days="${1:-30}"
out="${2:-$root/build/campaign-report}"
bin="${QUILLBAR:-$root/build/quillbar}"
plot="${QB_PLOT:-$root/build/tools/plot/qb_plot}"
minutes="${MINUTES_PER_DAY:-}"
seeds=(1 2 3 4 5)

[[ "$days" =~ ^[0-9]+$ ]] || { echo "campaign-report: DAYS must be a whole number" >&2; exit 2; }
[[ -z "$minutes" || "$minutes" =~ ^[0-9]+([.][0-9]+)?$ ]] ||
  { echo "campaign-report: MINUTES_PER_DAY must be a number" >&2; exit 2; }
for b in "$bin" "$plot"; do
  [[ -x "$b" ]] || { echo "campaign-report: $b is missing; build first" >&2; exit 2; }
done

runs="$out/runs"
# Every run starts a new game: yesterday's saves would carry on where they stopped.
rm -rf -- "$runs"
mkdir -p -- "$runs/ads-off" "$runs/ads-instant"

run_one() {
  local ads="$1" seed="$2" base="$runs/ads-$1/seed-$2"
  local extra=()
  [[ -n "$minutes" ]] && extra=(--minutes-per-day "$minutes")
  local rc=0
  "$bin" campaign --seed "$seed" --days "$days" --ads "$ads" "${extra[@]}" \
    --data-dir "$base.data" >"$base.jsonl" 2>"$base.log" || rc=$?
  echo "$rc" >"$base.rc"
}
export -f run_one
export bin days minutes runs

jobs="$(nproc)"
for ads in off instant; do
  for seed in "${seeds[@]}"; do printf '%s %s\n' "$ads" "$seed"; done
done | xargs -P "$jobs" -n 2 bash -c 'run_one "$@"' _

failed=()
for ads in off instant; do
  for seed in "${seeds[@]}"; do
    rc="$(cat "$runs/ads-$ads/seed-$seed.rc" 2>/dev/null || echo missing)"
    [[ "$rc" == 0 ]] || failed+=("ads-$ads/seed-$seed (exit $rc, see its .log)")
  done
done

files() { for seed in "${seeds[@]}"; do echo "$runs/ads-$1/seed-$seed.jsonl"; done; }
mapfile -t off < <(files off)
mapfile -t instant < <(files instant)
plural=s
[[ "$days" == 1 ]] && plural=
what="seeds ${seeds[0]}-${seeds[-1]}, $days day$plural${minutes:+ of $minutes min}"
table="$out/first-clears.md"
"$plot" --out "$out/progression.png" --table "$table.part" \
  --title "Campaign progression, $what" \
  --series "ads off" "${off[@]}" --series "ads instant" "${instant[@]}"
{
  echo "# Campaign: $what"
  echo
  cat "$table.part"
} >"$table"
rm -f -- "$table.part"

echo "campaign-report: $table"
echo "campaign-report: $out/progression.png"
if ((${#failed[@]})); then
  printf 'campaign-report: run failed: %s\n' "${failed[@]}" >&2
  exit 1
fi
