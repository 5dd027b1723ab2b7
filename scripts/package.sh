#!/usr/bin/env bash
# Builds the Debian packages (veltra_<version>_<architecture>.deb and its voice,
# veltra-voice-<language>_<version>_all.deb) in the build folder, by
# default build/, configuring and building it first when needed. Install it with
#   sudo apt install ./build/veltra_*.deb ./build/veltra-voice-*_all.deb
# Extra arguments go to the first configuration, e.g. -DVELTRA_VOICE_LANGUAGE=de.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/veltra_*.deb "$build"/veltra-voice-*_all.deb
