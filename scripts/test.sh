#!/usr/bin/env bash
# Builds Tessaroc twice (plain, then with AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs every test in both builds; then builds the fuzz targets with clang's libFuzzer and
# runs each for 30 seconds on its seeds. Each build after the first compiles while the tests of
# the one before it run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
logs=$(mktemp -d "${TMPDIR:-/tmp}/tessaroc-test.XXXXXX")
background=
# A build left behind by a failed stage is stopped whole (it runs in a process group of its own).
trap '[ -n "$background" ] && kill -- "-$background" 2>/dev/null; rm -rf "$logs"' EXIT

stage() {
  local name=$1 start=$SECONDS; shift
  echo "=== $name"
  "$@"
  echo "=== $name: $((SECONDS - start)) s"
}

# ccache keeps what the last run compiled, so that a run after a small change compiles only that change.
build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
}

tests() {
  (cd "$1" && { ctest --output-on-failure -j"$jobs" || rerun_tracer_crashes; })
}

# LeakSanitizer's own tracer sometimes dies at a busy process's exit ("LeakSanitizer has encountered a
# fatal error"), after every check passed and before any leak was looked for. When that is all that failed,
# those tests run once more; a leak, a failed check or a crash of the program still fails.
rerun_tracer_crashes() {
  local failed=Testing/Temporary/LastTestsFailed.log name output
  [ -s "$failed" ] || return 1
  while IFS=: read -r _ name; do
    output=$(awk -v name="$name" '$0 ~ "^[0-9]+/[0-9]+ Testing: " name "$" {on=1} on {print}
      on && $0 ~ "^\"" name "\" end time" {on=0}' Testing/Temporary/LastTest.log)
    [[ "$output" == *"LeakSanitizer has encountered a fatal error"* ]] || return 1
    [[ "$output" != *"[  FAILED  ]"* && "$output" != *"ERROR: AddressSanitizer"* &&
      "$output" != *"runtime error:"* && "$output" != *"detected memory leaks"* ]] || return 1
  done <"$failed"
  echo "=== LeakSanitizer's tracer died in: $(cut -d: -f2 "$failed" | tr '\n' ' ')- run again once"
  ctest --output-on-failure --rerun-failed
}

# Starts a build in the background, its output kept for when it is waited for.
build_behind() {
  local dir=$1
  echo "=== build $dir (behind the tests)"
  setsid bash -c "$(declare -f build); set -euo pipefail; jobs=$jobs; start=\$SECONDS; build \"\$@\";
    echo \"=== build $dir: \$((SECONDS - start)) s\"" build "$@" >"$logs/$dir.log" 2>&1 &
  background=$!
}

wait_build() {
  local status=0
  wait "$background" || status=$?
  background=
  if [ $status -ne 0 ]; then cat "$logs/$1.log"; exit $status; fi
  tail -n1 "$logs/$1.log"
}

stage "build build" build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
build_behind build-asan -DCMAKE_BUILD_TYPE=Debug -DTESSAROC_SANITIZE=ON
stage "tests build" tests build
wait_build build-asan
build_behind build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTESSAROC_FUZZ=ON
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
stage "tests build-asan" tests build-asan
wait_build build-fuzz
stage "fuzz build-fuzz" bash tests/fuzz/run.sh build-fuzz 30
echo "=== all stages: $SECONDS s"
