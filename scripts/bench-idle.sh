#!/usr/bin/env bash
# Measures the panel's processor use while it polls the emulated radio and nothing else happens,
# beside bench/floor.c, the least any program polling the same way costs on this machine, and
# bench/floor_window.c, the same with a window.
# Usage: scripts/bench-idle.sh [seconds, default 30] [build folder, default build].
# Needs that build, a C compiler with SDL's headers and Xvfb. The time is the scheduler's own count, in nanoseconds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
build=$(cd "${2:-$root/build}" && pwd)
work=$(mktemp -d)
display=:$((200 + RANDOM % 100))
pids=()
cleanup() {
  kill "${pids[@]}" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
cc -O2 -o floor "$root/bench/floor.c"
cc -O2 -o floor_window "$root/bench/floor_window.c" $(sdl2-config --cflags --libs) -lX11
ln -s "$build/test-wave" wave
printf '%s\r\n' com=3 speed=9600 Power=100 SWR=0 TUN=0 Bandopt=7 PowCtl=0 Relays=0 Debug=0 > veltra.cfg
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
"$build/catsim" --id 24 --link ./com3 --log catsim.log </dev/null >/dev/null & pids+=($!)
"$build/catsim" --id 24 --link ./com4 --log floor.log </dev/null >/dev/null & pids+=($!)
"$build/catsim" --id 24 --link ./com5 --log window.log </dev/null >/dev/null & pids+=($!)
sleep 1
DISPLAY=$display SDL_AUDIODRIVER=dummy "$build/veltra" >/dev/null 2>&1 & panel=$! pids+=($!)
./floor ./com4 & floor=$! pids+=($!)
DISPLAY=$display ./floor_window ./com5 & window=$! pids+=($!)
sleep 4 # start-up words and the settings read
ran() { awk '{print $1}' "/proc/$1/schedstat"; }
woke() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/status"; }
before=("$(ran $panel)" "$(woke $panel)" "$(ran $floor)" "$(woke $floor)" "$(wc -l < catsim.log)"
        "$(ran $window)" "$(woke $window)")
sleep "$seconds"
after=("$(ran $panel)" "$(woke $panel)" "$(ran $floor)" "$(woke $floor)" "$(wc -l < catsim.log)"
       "$(ran $window)" "$(woke $window)")
report() {
  awk -v name="$1" -v t=$(($3 - $2)) -v w=$(($5 - $4)) -v s="$seconds" \
    'BEGIN { printf "%-7s %.3f %% of one core over %d s, %.1f wake-ups a second, %.0f us each\n",
             name, 100 * t / 1e9 / s, s, w / s, t / 1e3 / (w ? w : 1) }'
}
report veltra: "${before[0]}" "${after[0]}" "${before[1]}" "${after[1]}"
report floor: "${before[2]}" "${after[2]}" "${before[3]}" "${after[3]}"
report window: "${before[5]}" "${after[5]}" "${before[6]}" "${after[6]}"
echo "(the panel's radio logged $((after[4] - before[4])) lines meanwhile, a question or an answer each)"
