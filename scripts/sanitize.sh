#!/usr/bin/env bash
# Runs every test under AddressSanitizer and UndefinedBehaviorSanitizer
# (float-to-int overflow included, every report fatal): built with GCC
# (preset sanitize), then with clang (preset sanitize-clang), whose build
# also has the fuzz harnesses, each run briefly as a test. Configures and
# builds first; scripts/setup.sh installs what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."
for preset in sanitize sanitize-clang; do
  [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
