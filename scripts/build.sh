#!/usr/bin/env bash
# Configures and builds into build/<type> (Release by default). Extra args go to cmake.
# JOBS sets how many compile jobs run at once (one a core by default; lower it on a shared machine).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build/release}
BUILD_TYPE=${BUILD_TYPE:-Release}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "$@" >/dev/null
cmake --build "$BUILD_DIR" -j"${JOBS:-$(nproc)}"
