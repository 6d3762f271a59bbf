#!/usr/bin/env bash
# Installs the build packages, builds everything and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${VEK02_TEST_BUILD_DIR:-build}
bash scripts/configure.sh "$build"
cmake --build "$build" --parallel "$(nproc)"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
