#!/usr/bin/env bash
# A long run of the panel built with AddressSanitizer and UndefinedBehaviorSanitizer, against
# the emulated radio under a virtual X server, with random keys and random radio faults
# (garbage, floods, silence, a pulled and replugged cable, the radio off and on). Prints the
# crashes, the sanitizer reports, the resident memory at the start and the end, and the
# processor use and how often the panel reconnected. Not part of the test suite.
#   scripts/soak.sh [minutes]   (default 10); SOAK_SEED=n repeats a run,
#   SOAK_ASAN_OPTIONS=quarantine_size_mb=1 shows the memory without the sanitizer's hold-back
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-10}
build=build-sanitize
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DVELTRA_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$jobs" --target veltra catsim voice >/dev/null
VELTRA_BUILD="$PWD/$build" VELTRA_SOURCE="$PWD" exec python3 scripts/soak.py "$minutes"
