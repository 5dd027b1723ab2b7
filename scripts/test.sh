#!/usr/bin/env bash
# Installs the dependencies, checks the format, builds, and runs every test: unit and system
# tests, then the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer, and
# a few seconds of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
jobs=$(nproc)

# The C++ sources keep the repository's format.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
# The folders of src/ include only the layers below them.
python3 scripts/layers.py

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
# The Debian package, left in build/ (its dependencies and contents are checked by the
# system test test_package).
./scripts/package.sh build

# The unit tests need no spoken voice (their test voice is made all the same).
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVELTRA_SANITIZE=ON -DVELTRA_VOICE=OFF
cmake --build build-sanitize -j"$jobs"
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp print_suppressions=0" \
  ctest --test-dir build-sanitize --output-on-failure -L unit -j"$jobs"

./scripts/fuzz.sh 5
