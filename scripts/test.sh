#!/usr/bin/env bash
# Installs the build packages, builds everything and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${VEK02_TEST_BUILD_DIR:-build}
bash scripts/configure.sh "$build"
cmake --build "$build" --parallel "$(nproc)"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# Most tests wait on a simulated bus or a pseudo-terminal rather than compute,
# so three per core keep the cores busy; VEK02_TEST_JOBS sets the number.
ctest --test-dir "$build" --output-on-failure --parallel "${VEK02_TEST_JOBS:-$(($(nproc) * 3))}"
