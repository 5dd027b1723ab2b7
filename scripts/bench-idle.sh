#!/usr/bin/env bash
# Measures the panel's processor use while it polls the emulated radio and nothing else happens.
# Usage: scripts/bench-idle.sh [seconds, default 30]. Needs a build in build/ and Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
work=$(mktemp -d)
display=:$((200 + RANDOM % 100))
cleanup() { kill "${panel:-}" "${radio:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
cd "$work"
ln -s "$root/build/test-wave" wave
printf '%s\r\n' com=3 speed=9600 Power=100 SWR=0 TUN=0 Bandopt=7 PowCtl=0 Relays=0 Debug=0 > veltra.cfg
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
"$root/build/catsim" --id 24 --link ./com3 --log catsim.log </dev/null >/dev/null & radio=$!
sleep 1
DISPLAY=$display SDL_AUDIODRIVER=dummy "$root/build/veltra" >/dev/null 2>&1 & panel=$!
sleep 4 # start-up words and the settings read
ticks() { awk '{print $14 + $15}' "/proc/$panel/stat"; }
before=$(ticks)
polls_before=$(wc -l < catsim.log)
sleep "$seconds"
after=$(ticks)
polls=$(( $(wc -l < catsim.log) - polls_before ))
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" -v q="$polls" \
  'BEGIN { printf "veltra: %.2f %% of one core over %d s while answering %d poll questions\n", 100 * t / hz / s, s, q }'
