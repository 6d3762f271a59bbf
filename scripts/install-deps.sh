#!/usr/bin/env bash
# Installs every system package the build, the tests and the demo need
# (Debian 12 / Ubuntu). Skips apt-get when everything is already there.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config lld
  qt6-base-dev qt6-serialport-dev libgl-dev qtkeychain-qt6-dev
  libqt6sql6-sqlite # the SQLite driver of Qt SQL: the site access plan (site.db)
  libgtest-dev libgmock-dev
  xvfb xauth fonts-dejavu-core fonts-liberation2 poppler-utils openssl
  clang # the libFuzzer targets (scripts/fuzz.sh)
  dpkg-dev file lintian desktop-file-utils appstream # the Debian package (scripts/package.sh)
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
