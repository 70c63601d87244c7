#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build side by side, each for SECONDS (default 30) on its seeds
# and its dictionary, and fails when any of them reports a crash, a leak or a failed check.
#   bash tests/fuzz/run.sh BUILD_DIR [SECONDS] [TARGET...]
# What a target finds is kept in BUILD_DIR/fuzz-artifacts; the inputs it adds to its seeds go to
# BUILD_DIR/fuzz-corpus/TARGET, which a later run starts from.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run.sh BUILD_DIR [SECONDS] [TARGET...]}" && pwd)
seconds=${2:-30}
shift $(( $# > 1 ? 2 : 1 ))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for binary in "$build"/bin/fuzz_*; do targets+=("$(basename "$binary" | sed 's/^fuzz_//')"); done
fi

# Saves end with fsync: the files of each run live in memory where the system offers it.
scratch=$(mktemp -d "$( [ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/tessaroc-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/fuzz-artifacts"

pids=()
for target in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$target"
  mkdir -p "$corpus" "$scratch/$target"
  options=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/$target-")
  [ -f "$here/$target.dict" ] && options+=(-dict="$here/$target.dict")
  (
    cd "$scratch/$target" || exit 1
    TMPDIR="$scratch/$target" LC_ALL=fr_FR.UTF-8 \
      ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      LSAN_OPTIONS=suppressions="$here/../lsan.supp" \
      "$build/bin/fuzz_$target" "${options[@]}" "$corpus" "$here/corpus/$target" >"$build/fuzz-$target.log" 2>&1
  ) &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then result=ok; else result=FAILED; status=1; fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-$target.log" | grep -o '[0-9]*$')
  echo "fuzz $target: $result, ${runs:-?} runs in ${seconds} s (log: $build/fuzz-$target.log)"
  if [ "$result" = FAILED ]; then
    grep -E 'ERROR|SUMMARY|check failed|Test unit written' "$build/fuzz-$target.log" | head -20
  fi
done
exit $status
