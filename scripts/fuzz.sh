#!/usr/bin/env bash
# Builds the fuzz targets with clang (build/fuzz) and runs each for a bounded time from its seed
# corpus in tests/fuzz/corpus/<target>/. New inputs go to a scratch folder, never into the
# repository. A crash, a hang (over 10 s on one input) or a sanitizer report fails the run and
# leaves the input in build/fuzz/artifacts/.
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]      (default 25 s, every target)
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET=${1:-25}
shift || true
BUILD_DIR=${FUZZ_BUILD_DIR:-build/fuzz}
JOBS=${JOBS:-6}
CXX_BIN=${FUZZ_CXX:-clang++-14}
CC_BIN=${FUZZ_CC:-clang-14}

cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$CXX_BIN" \
  -DCMAKE_C_COMPILER="$CC_BIN" -DPITCHSIDE_FUZZ=ON -DPITCHSIDE_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" --target fuzz_all -j"$JOBS"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in tests/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
mkdir -p "$BUILD_DIR/artifacts"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failed=()
for t in "${targets[@]}"; do
  work="$BUILD_DIR/corpus/$t"
  mkdir -p "$work"
  echo "== fuzz $t: ${SECONDS_PER_TARGET}s =="
  if ! "$BUILD_DIR/fuzz/fuzz_$t" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$BUILD_DIR/artifacts/$t-" \
      "$work" "tests/fuzz/corpus/$t" 2>"$BUILD_DIR/$t.log"; then
    tail -60 "$BUILD_DIR/$t.log"
    failed+=("$t")
  else
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$BUILD_DIR/$t.log" | tr '\n' ' '
    echo
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $BUILD_DIR/artifacts/)"
  exit 1
fi
