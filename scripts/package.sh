#!/usr/bin/env bash
# Builds the Debian package in one command: configures a fresh build folder
# ($1, default build-package/) without tests and benchmarks, builds it, runs
# `cpack -G DEB` there (vek02_VERSION_amd64.deb) and checks the package with
# lintian and the desktop entry and its metadata with their validators.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build-package}"
if [ -e "$dir" ] && [ ! -f "$dir/CMakeCache.txt" ]; then
  echo "package.sh: $dir exists and is not a build folder; give another one" >&2
  exit 2
fi
bash scripts/install-deps.sh
rm -rf "$dir"
VEK02_CMAKE_ARGS="-DVEK02_BUILD_TESTS=OFF -DVEK02_BUILD_BENCH=OFF ${VEK02_CMAKE_ARGS:-}" bash scripts/configure.sh "$dir"
cmake --build "$dir"
(cd "$dir" && cpack -G DEB)
deb=$(ls "$dir"/vek02_*.deb)
desktop-file-validate packaging/org.vek02.vek02.desktop
appstreamcli validate --no-net packaging/org.vek02.vek02.metainfo.xml
lintian --fail-on error "$deb"
echo "$deb"
