#!/usr/bin/env bash
# The project's main job: build (setting up what is missing), then the tour:
# every deliverable run once through the stand-in hosts, what each made
# written to out/ (or --out DIR) with an index.html to open.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/native/build.ninja ] || bash scripts/setup.sh
cmake --build --preset native >/dev/null
exec bash scripts/tour/tour.sh "$@"
