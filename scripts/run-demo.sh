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
# Installs the system packages first (scripts/install-deps.sh) and builds the
# three programs into build/, the build folder scripts/test.sh uses with the
# same configuration (scripts/configure.sh); VEK02_DEMO_BUILD_DIR chooses
# another folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${VEK02_DEMO_BUILD_DIR:-build}
demo=$PWD/demo
port=$demo/vek02-sim-port
ini=$demo/vek02.ini

bash scripts/configure.sh "$build"
cmake --build "$build" --target vek02 vek02-sim vek02-cli --parallel "$(nproc)"

mkdir -p "$demo"
cp -f "$build/bin/vek02" "$demo/vek02"

# Sets the ProgSett key $1 to $2 and keeps every other line of the settings
# file (line ends included).
set_progsett() {
  local tmp
  tmp=$(mktemp "$ini.XXXXXX")
  [ -f "$ini" ] || : >"$ini"
  chmod --reference="$ini" "$tmp"
  awk -v name="$1" -v value="$2" '
    function out(text) { print text eol }
    NR == 1 { eol = ($0 ~ /\r$/) ? "\r" : "" }
    {
      line = $0; sub(/\r$/, "", line)
      key = tolower(line); gsub(/^[ \t]+|[ \t]+$/, "", key)
    }
    key ~ /^\[.*\]$/ {
      if (inside && !done) { out(name "=" value); done = 1 }
      inside = (key == "[progsett]" && !seen); if (inside) seen = 1
    }
    inside && !done && key ~ ("^" tolower(name) "[ \t]*=") { out(name "=" value); done = 1; next }
    { print }
    END {
      if (NR == 0) eol = "\r"
      if (inside && !done) out(name "=" value)
      else if (!seen) { out("[ProgSett]"); out(name "=" value) }
    }' "$ini" >"$tmp"
  mv -f "$tmp" "$ini"
}
# The simulator's link is the demo's only interface: listed and preselected,
# so the scan at the end of start-up finds it.
set_progsett aExtraPorts "$port"
set_progsett aLastPort "$port"

# Empty data files for both readers on the first run.
for serial in 74565 74566; do
  [ -f "$demo/$serial.vtd" ] || "$build/bin/vek02-cli" vtd new "$demo/$serial.vtd" --serial "$serial"
done

# On the first run the readers hold a few cards for "Read All Cards" to find:
# 74565 slots 1 to 12, 74566 slots 1 to 6 (function 41, card 100000 + slot).
seed_cards() {
  local id
  for id in $(seq "$1"); do
    printf '%04X: 41 FF FF %06X FF FF\n' $((0x100 + 8 * (id - 1))) $((100000 + id))
  done
}
[ -f "$demo/sim-state.txt" ] || {
  printf '[reader 74565]\nslots = 2000\nversion = 205\n'; seed_cards 12
  printf '[reader 74566]\nslots = 4000\nversion = 517\n'; seed_cards 6
} >"$demo/sim-state.txt"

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
