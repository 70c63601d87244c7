#!/usr/bin/env bash
# Builds Tessaroc twice (plain, then with AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs every test in both builds; then builds the fuzz targets with clang's libFuzzer and
# runs each for 30 seconds on its seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)

run_build() {
  local dir=$1; shift
  echo "=== build $dir"
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  echo "=== tests $dir"
  (cd "$dir" && ctest --output-on-failure -j"$jobs")
}

run_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
  run_build build-asan -DCMAKE_BUILD_TYPE=Debug -DTESSAROC_SANITIZE=ON

echo "=== build build-fuzz"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTESSAROC_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$jobs"
echo "=== fuzz build-fuzz"
bash tests/fuzz/run.sh build-fuzz 30
