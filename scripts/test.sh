#!/usr/bin/env bash
# What CI runs (.ci/run) on a fresh Debian 12 machine: installs what is missing, checks the
# format of every tracked source, builds, runs the whole test suite twice (a normal build and
# one under AddressSanitizer + UndefinedBehaviorSanitizer) and once more in one process in a
# shuffled order, then runs each fuzz target for its share of time, then the web stage
# (scripts/web/ci.sh). Every compile goes through ccache (scripts/setup.sh), so a second run on
# an unchanged tree rebuilds nothing. Prints each step's wall time and the slowest tests at the
# end.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
timings=()
step() {  # step <name> <command...>: runs and times one step; set -e stops at a failure
  local name=$1 start=$SECONDS
  shift
  echo "== $name"
  "$@"
  timings+=("$(printf '%-34s %4d s' "$name" $((SECONDS - start)))")
}

# Each fuzz target (tools/fuzz, qb_fuzz_<name>) and its seconds; keep the sum near 90. Adding a
# target is a line here and a qb_fuzz_target line in tools/fuzz/CMakeLists.txt.
fuzz_targets=(
  "save 45"
  "content 15"
  "lang 15"
  "hex 15"
)

check_format() {
  local files
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files '*.cpp' '*.h')
  else
    files=$(find src tests bench tools -name '*.cpp' -o -name '*.h')
  fi
  # shellcheck disable=SC2086
  clang-format --dry-run -Werror $files
}

# The suite is the test file's name (CODINGSTYLE.md): FooTest.cpp holds Foo and FooTest only.
check_suite_names() {
  local f base suites bad=0
  for f in $(git ls-files 'tests/*Test.cpp'); do
    base=$(basename "$f" Test.cpp)
    suites=$(grep -oE '^(TEST|TEST_F|TEST_P|TYPED_TEST)\([A-Za-z0-9_]+,' "$f" |
      sed -E 's/.*\(([A-Za-z0-9_]+),/\1/' | sort -u | grep -vxE "${base}|${base}Test" || true)
    if [ -n "$suites" ]; then
      echo "$f: suite $(echo "$suites" | tr '\n' ' ')is not ${base} or ${base}Test" >&2
      bad=1
    fi
  done
  return "$bad"
}

# run_ctest <build folder> [VAR=value...]: the folder's suite, its output kept in
# <folder>/ctest.log for the slowest tests at the end.
run_ctest() {
  local dir=$1
  shift
  env "$@" ctest --test-dir "$dir" --output-on-failure -j"$jobs" | tee "$dir/ctest.log"
  return "${PIPESTATUS[0]}"
}

# The whole suite in one process, shuffled: a test that leaves state behind for the next fails
# here even when every test passes alone. QB_TEST_SEED replays an order.
run_one_process() {
  local seed=${QB_TEST_SEED:-$((RANDOM % 99999 + 1))}
  echo "shuffle seed $seed (replay: QB_TEST_SEED=$seed, or build/tests/qb_tests --gtest_shuffle" \
    "--gtest_random_seed=$seed)"
  # LongRunMemory measures the growth of its own process's memory, so it runs alone (ctest).
  QB_SOURCE_DIR=$PWD build/tests/qb_tests --gtest_shuffle --gtest_random_seed="$seed" \
    --gtest_brief=1 --gtest_filter='-LongRunMemory.*'
}

slowest_tests() {
  local log
  for log in build/ctest.log build-asan/ctest.log; do
    [ -f "$log" ] || continue
    echo "-- slowest tests in ${log%/ctest.log}"
    grep -E ' sec$' "$log" | sed -E 's/.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 s  \1/' |
      sort -rn | sed -n 1,8p
  done
}

build_fuzz() {
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQB_FUZZ=ON \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
  local t targets=()
  for t in "${fuzz_targets[@]}"; do targets+=("qb_fuzz_${t%% *}"); done
  cmake --build build-fuzz -j"$jobs" --target "${targets[@]}"
}

run_fuzz() {
  local t name seconds seeds
  mkdir -p build-fuzz/artifacts
  for t in "${fuzz_targets[@]}"; do
    name=${t%% *}
    seconds=${t##* }
    mkdir -p "build-fuzz/corpus/$name"
    seeds=()
    [ -d "tools/fuzz/seeds/$name" ] && seeds=("tools/fuzz/seeds/$name")
    echo "-- qb_fuzz_$name for ${seconds} s"
    # New inputs go to the first folder only; the seeds in the source tree stay as they are.
    if ! "build-fuzz/tools/fuzz/qb_fuzz_$name" -max_total_time="$seconds" -max_len=4096 \
      -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="build-fuzz/artifacts/$name-" \
      "build-fuzz/corpus/$name" "${seeds[@]}" >"build-fuzz/$name.log" 2>&1; then
      tail -n 40 "build-fuzz/$name.log"
      echo "qb_fuzz_$name failed; the input is in build-fuzz/artifacts/" >&2
      return 1
    fi
    grep -E '^(Done|stat::number_of_executed_units)' "build-fuzz/$name.log" || true
  done
}

# The steps' times and the slowest tests, also when a step failed and set -e stops the run.
report() {
  local status=$?
  echo "== steps ($SECONDS s in all)"
  printf '%s\n' "${timings[@]}"
  slowest_tests
  return "$status"
}
trap report EXIT

export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
step "packages" bash scripts/setup.sh --deps
step "format (clang-format --dry-run)" check_format
step "suite names" check_suite_names
step "build: normal" bash scripts/setup.sh
step "build: sanitizers" bash scripts/setup.sh --asan
step "build: fuzz targets (clang)" build_fuzz
step "tests: normal build" run_ctest build
step "tests: sanitizer build" run_ctest build-asan ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
step "tests: one process, shuffled" run_one_process
step "fuzz" run_fuzz
step "web: build, unit tests under Node, play in Chromium" bash scripts/web/ci.sh
echo "== done in $SECONDS s"
