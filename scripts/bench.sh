#!/usr/bin/env bash
# Runs the panel and flrig side by side against two emulated TS-890S and prints the table of
# bench/bench.py. Usage: scripts/bench.sh [--seconds N] [--trials N] [--build DIR]
# Installs flrig from Debian's packages when it is missing (it is needed only here).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
if ! command -v flrig >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends flrig
fi
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j8 >/dev/null
exec python3 "$root/bench/bench.py" "$@"
