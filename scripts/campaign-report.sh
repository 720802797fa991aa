#!/usr/bin/env bash
# Plays the campaign for seeds 1-5 at several play times and video settings, several runs at a
# time, and reports on their day lines:
#   OUT_DIR/runs/M-V/seed-N.jsonl  each run's output at M minutes a day with V videos a day (off,
#                                  3 or instant); .log its stderr, .data its data folder,
#                                  .seconds its processor time
#   OUT_DIR/runs/endless-start/seed-N.json  an endless run with the starting weapon
#   OUT_DIR/targets.md       every target, its value per seed and whether it is met (also printed)
#   OUT_DIR/first-clears.md  per level and difficulty, the first-clear day over the seeds
#   OUT_DIR/progression.png  levels cleared by each day at 60 minutes a day, median and range
# usage: scripts/campaign-report.sh [DAYS] [OUT_DIR]   (defaults: 60 days, build/campaign-report)
# The 30-minute runs play a quarter longer (their target lies past the others' days).
# SETTINGS lists the runs as M/V words (default: 60/off 60/3 60/instant 30/off 120/off 120/3
# 120/instant 20/off 20/3 20/instant); MINUTES_PER_DAY=M stands for M/off M/3 M/instant. JOBS
# sets how many run at once (default: the processors, at most 6). QUILLBAR, QB_PLOT and
# QB_TARGETS name other binaries than the build folder's. Exit 1 when a run failed (the report
# is still written, with that run marked unfinished).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
days="${1:-60}"
out="${2:-$root/build/campaign-report}"
bin="${QUILLBAR:-$root/build/quillbar}"
plot="${QB_PLOT:-$root/build/tools/plot/qb_plot}"
targets="${QB_TARGETS:-$root/build/tools/plot/qb_targets}"
minutes="${MINUTES_PER_DAY:-}"
seeds=(1 2 3 4 5)

[[ "$days" =~ ^[0-9]+$ ]] || { echo "campaign-report: DAYS must be a whole number" >&2; exit 2; }
[[ -z "$minutes" || "$minutes" =~ ^[0-9]+$ ]] ||
  { echo "campaign-report: MINUTES_PER_DAY must be a whole number" >&2; exit 2; }
for b in "$bin" "$plot" "$targets"; do
  [[ -x "$b" ]] || { echo "campaign-report: $b is missing; build first" >&2; exit 2; }
done
if [[ -n "$minutes" ]]; then
  settings=("$minutes/off" "$minutes/3" "$minutes/instant")
else
  read -r -a settings <<<"${SETTINGS:-60/off 60/3 60/instant 30/off 120/off 120/3 120/instant 20/off 20/3 20/instant}"
fi
for s in "${settings[@]}"; do
  [[ "$s" =~ ^[0-9]+/(off|instant|[0-9]+)$ ]] ||
    { echo "campaign-report: setting $s is not MINUTES/VIDEOS" >&2; exit 2; }
done
jobs="${JOBS:-$(nproc)}"
((jobs > 6)) && jobs=6

runs="$out/runs"
# Every run starts a new game: yesterday's saves would carry on where they stopped.
rm -rf -- "$runs"
mkdir -p -- "$runs/endless-start"

run_one() {
  local setting="$1" seed="$2"
  local m="${setting%/*}" v="${setting#*/}"
  local base="$runs/$m-$v/seed-$seed" n="$days"
  [[ "$m" == 30 && -z "$minutes" ]] && n=$((days + days / 4))
  mkdir -p -- "$runs/$m-$v"
  local rc=0 t
  # The processor time of the run (user and system), not the wall clock: the runs share the
  # machine with each other.
  TIMEFORMAT='%3U %3S'
  t="$({ time "$bin" campaign --seed "$seed" --days "$n" --ads "$v" --minutes-per-day "$m" \
    --data-dir "$base.data" >"$base.jsonl" 2>"$base.log" || echo "rc $?" >&2; } 2>&1)"
  [[ "$t" =~ rc\ ([0-9]+) ]] && rc="${BASH_REMATCH[1]}"
  echo "${t##*$'\n'}" | awk '{ printf "%.1f\n", $1 + $2 }' >"$base.seconds"
  echo "$rc" >"$base.rc"
}
endless_one() {
  "$bin" --headless --autoplay --endless --weapon 1 --seed "$1" --max-seconds 1800 \
    >"$runs/endless-start/seed-$1.json" 2>/dev/null || true
}
export -f run_one endless_one
export bin days minutes runs

{
  for seed in "${seeds[@]}"; do printf 'endless_one %s\n' "$seed"; done
  for s in "${settings[@]}"; do
    for seed in "${seeds[@]}"; do printf 'run_one %s %s\n' "$s" "$seed"; done
  done
} | xargs -P "$jobs" -L 1 bash -c '"$@"' _

failed=()
for s in "${settings[@]}"; do
  for seed in "${seeds[@]}"; do
    f="$runs/${s%/*}-${s#*/}/seed-$seed"
    rc="$(cat "$f.rc" 2>/dev/null || echo missing)"
    [[ "$rc" == 0 ]] || failed+=("${s%/*}-${s#*/}/seed-$seed (exit $rc, see its .log)")
  done
done

label() {
  local m="${1%/*}" v="${1#*/}"
  case "$v" in
    off) echo "$m min, no videos" ;;
    instant) echo "$m min, every video" ;;
    *) echo "$m min, $v videos a day" ;;
  esac
}
files() { for seed in "${seeds[@]}"; do echo "$runs/${1%/*}-${1#*/}/seed-$seed.jsonl"; done; }

plural=s
[[ "$days" == 1 ]] && plural=
what="seeds ${seeds[0]}-${seeds[-1]}, $days day$plural"
# The chart and first clears of the main play time (60 minutes, or the one asked for).
main="${minutes:-60}"
series=() all=()
for s in "${settings[@]}"; do
  mapfile -t f < <(files "$s")
  all+=(--runs "$s" "${f[@]}")
  [[ "${s%/*}" == "$main" ]] && series+=(--series "$(label "$s")" "${f[@]}")
done
((${#series[@]})) || { mapfile -t f < <(files "${settings[0]}"); series=(--series "$(label "${settings[0]}")" "${f[@]}"); }
table="$out/first-clears.md"
"$plot" --out "$out/progression.png" --table "$table.part" \
  --title "Campaign progression, $what" "${series[@]}"
{
  echo "# Campaign: $what"
  echo
  cat "$table.part"
} >"$table"
rm -f -- "$table.part"

mapfile -t starts < <(for seed in "${seeds[@]}"; do echo "$runs/endless-start/seed-$seed.json"; done)
{
  echo "# Campaign targets: $what"
  echo
  "$targets" --weapons "$root/assets/content/weapons.json" --starter-endless "${starts[@]}" "${all[@]}"
} >"$out/targets.md"
cat "$out/targets.md"

echo "campaign-report: $out/targets.md"
echo "campaign-report: $table"
echo "campaign-report: $out/progression.png"
if ((${#failed[@]})); then
  printf 'campaign-report: run failed: %s\n' "${failed[@]}" >&2
  exit 1
fi
