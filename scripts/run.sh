#!/usr/bin/env bash
# The project's main job: build (setting up what is missing), then show what
# the stand-in 3D host reads from every module built so far.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/native/build.ninja ] || bash scripts/setup.sh
cmake --build --preset native >/dev/null
shopt -s nullglob
modules=(build/native/bin/*.dlo build/native/bin/*.dlu build/native/bin/*.dlm build/native/bin/*.flt build/native/bin/*.bmi)
exec build/native/bin/maxhost info "${modules[@]}"
