#!/usr/bin/env bash
# Runs every test: the native tests, then the static checks of the win32
# modules. Builds first (scripts/setup.sh) when a build is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/native/build.ninja ] || [ ! -f build/win32/build.ninja ]; then
  bash scripts/setup.sh
else
  cmake --build --preset native
  cmake --build --preset win32
fi
ctest --preset native
ctest --preset win32
