#!/usr/bin/env bash
# Builds everything and starts the panel against the emulated radio in a scratch folder.
# Usage: scripts/demo.sh [radio identity, default 24]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
./scripts/install-deps.sh </dev/null
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null </dev/null
cmake --build build -j"$(nproc)" </dev/null

demo=$(mktemp -d "${TMPDIR:-/tmp}/veltra-demo-XXXXXX")
cd "$demo"
printf '%s\r\n' "com=3" "speed=9600" "Power=100" "SWR=0" "TUN=0" "Bandopt=7" "PowCtl=0" "Relays=0" \
  "Debug=1" > veltra.cfg
mkfifo control
exec 3<>control   # held open both ways, so the emulated radio never sees its input end
"$root/build/catsim" --id "${1:-24}" --link ./com3 --log catsim.log <control >/dev/null &
radio=$!
trap 'kill $radio 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e com3 ] && break; sleep 0.1; done

echo "Demo folder: $demo (veltra.cfg, savmem.dat, memory.txt, debug.dat, catsim.log)"
echo "Type lines for the emulated radio here, e.g. 'vfo 14200000', 'off', 'on', then Enter."
"$root/build/veltra" </dev/null &
panel=$!
while kill -0 "$panel" 2>/dev/null; do
  if IFS= read -r -t 1 line; then
    echo "$line" >&3
  elif [ $? -le 128 ]; then
    sleep 1 # standard input has ended; just wait for the panel
  fi
done
wait "$panel"
