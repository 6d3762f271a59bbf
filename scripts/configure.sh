#!/usr/bin/env bash
# Configures the build folder ($1, default build/) that scripts/test.sh and
# scripts/run-demo.sh share. Both use this one configuration, so whichever
# runs second builds only what the first did not. VEK02_CMAKE_ARGS adds
# options, e.g. -DVEK02_SANITIZE=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B "${1:-build}" -G Ninja -DCMAKE_BUILD_TYPE=Release ${VEK02_CMAKE_ARGS:-}
