#!/usr/bin/env bash
# Runs vek02 against a simulated bus interface with two card readers, so the
# program can be tried without hardware. Without a display: xvfb-run -a scripts/run-demo.sh
#
# The folder demo/ is the program folder: it holds a copy of vek02 (the program
# folder is the folder of the running executable), its settings file vek02.ini
# and the readers' data files. vek02-sim serves the HLM:BUS on a pseudo-terminal
# reached through the link demo/vek02-sim-port, which the settings list as an
# extra port; the readers' memory is kept in demo/sim-state.txt between runs.
# The simulator stops when vek02 ends.
#
# Installs the system packages first (scripts/install-deps.sh) and builds a
# release into build-release/ (VEK02_DEMO_BUILD_DIR chooses another folder).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${VEK02_DEMO_BUILD_DIR:-build-release}
demo=$PWD/demo
port=$demo/vek02-sim-port
ini=$demo/vek02.ini

[ -f "$build/CMakeCache.txt" ] ||
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEK02_BUILD_TESTS=OFF -DVEK02_BUILD_BENCH=OFF
cmake --build "$build" --target vek02 vek02-sim vek02-cli --parallel "$(nproc)"

mkdir -p "$demo"
cp -f "$build/bin/vek02" "$demo/vek02"

# Sets ProgSett/aExtraPorts to the simulator's link and keeps every other line
# of the settings file (line ends included).
set_extra_port() {
  local tmp
  tmp=$(mktemp "$ini.XXXXXX")
  [ -f "$ini" ] || : >"$ini"
  chmod --reference="$ini" "$tmp"
  awk -v value="$1" '
    function out(text) { print text eol }
    NR == 1 { eol = ($0 ~ /\r$/) ? "\r" : "" }
    {
      line = $0; sub(/\r$/, "", line)
      key = tolower(line); gsub(/^[ \t]+|[ \t]+$/, "", key)
    }
    key ~ /^\[.*\]$/ {
      if (inside && !done) { out("aExtraPorts=" value); done = 1 }
      inside = (key == "[progsett]" && !seen); if (inside) seen = 1
    }
    inside && !done && key ~ /^aextraports[ \t]*=/ { out("aExtraPorts=" value); done = 1; next }
    { print }
    END {
      if (NR == 0) eol = "\r"
      if (inside && !done) out("aExtraPorts=" value)
      else if (!seen) { out("[ProgSett]"); out("aExtraPorts=" value) }
    }' "$ini" >"$tmp"
  mv -f "$tmp" "$ini"
}
set_extra_port "$port"

# Empty data files for both readers on the first run.
for serial in 74565 74566; do
  [ -f "$demo/$serial.vtd" ] || "$build/bin/vek02-cli" vtd new "$demo/$serial.vtd" --serial "$serial"
done

"$build/bin/vek02-sim" --bus hlm --reader 74565:2000:205 --reader 74566:4000:517 \
  --state "$demo/sim-state.txt" --link "$port" >"$demo/vek02-sim.out" 2>"$demo/vek02-sim.log" &
sim=$!
trap 'kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true' EXIT
trap 'exit 130' INT TERM HUP
# The simulator prints its device once the port is served.
for _ in $(seq 50); do
  [ -s "$demo/vek02-sim.out" ] && break
  kill -0 "$sim" 2>/dev/null || { cat "$demo/vek02-sim.log" >&2; exit 1; }
  sleep 0.1
done
echo "vek02-sim: $(head -n1 "$demo/vek02-sim.out") as $port"

"$demo/vek02" "$@"
