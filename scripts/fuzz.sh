#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each for RUNS inputs (default 10^6),
# starting from the seeds in tests/fuzz/corpus/. New inputs go to
# build-fuzz/corpus/; a crash leaves its input in build-fuzz/ (crash-*), to be
# turned into a regular test.
#   bash scripts/fuzz.sh                 # all five targets
#   RUNS=10000 bash scripts/fuzz.sh csv  # one target, fewer inputs
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${RUNS:-1000000}
# No fill of fresh allocations and a small quarantine: about twice the inputs
# per second, with the same checks.
export ASAN_OPTIONS=${ASAN_OPTIONS:-max_malloc_fill_size=0:quarantine_size_mb=8}
BUILD=${VEK02_FUZZ_BUILD_DIR:-build-fuzz}
TARGETS=("${@:-vtd csv eep append plan}")
read -r -a TARGETS <<< "${TARGETS[*]}"

CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVEK02_FUZZ=ON -DVEK02_BUILD_TESTS=OFF -DVEK02_BUILD_BENCH=OFF ${VEK02_CMAKE_ARGS:-}
declare -A BINARY=([vtd]=fuzz_vtd_load [csv]=fuzz_csv_import [eep]=fuzz_eep_import [append]=fuzz_append [plan]=fuzz_plan_text)
for t in "${TARGETS[@]}"; do
  cmake --build "$BUILD" -j2 --target "${BINARY[$t]}"
done
for t in "${TARGETS[@]}"; do
  mkdir -p "$BUILD/corpus/$t"
  (cd "$BUILD" && "./tests/fuzz/${BINARY[$t]}" -runs="$RUNS" -max_len=4096 -print_final_stats=1 \
     "corpus/$t" "../tests/fuzz/corpus/$t")
done
