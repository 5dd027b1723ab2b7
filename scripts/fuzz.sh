#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs each one for the given number of seconds (default 60), starting from
# its stored corpus fuzz/corpus/<name>. What the runs find goes to build-fuzz/corpus/<name>; an
# input that breaks a target is kept in build-fuzz/crashes/ and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build-fuzz
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVELTRA_FUZZ=ON -DVELTRA_TESTS=OFF -DVELTRA_VOICE=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target fuzzers >/dev/null

failed=()
for seeds in fuzz/corpus/*/; do
  name=$(basename "$seeds")
  mkdir -p "$build/corpus/$name" "$build/crashes"
  log="$build/$name.log"
  if "$build/fuzz/${name}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 \
      -artifact_prefix="$build/crashes/$name-" "$build/corpus/$name" "$seeds" >"$log" 2>&1; then
    runs=$(grep -o 'Done [0-9]* runs' "$log" | grep -o '[0-9]\+' || echo "?")
    echo "fuzz $name: $runs runs in ${seconds} s, nothing broke"
  else
    echo "fuzz $name: BROKEN, see $log and $build/crashes/"
    tail -n 30 "$log"
    failed+=("$name")
  fi
done
[ ${#failed[@]} -eq 0 ]
