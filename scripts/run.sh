#!/usr/bin/env bash
# The project's main job: build (setting up what is missing), then show what
# the stand-in hosts read from every module: the 3D host's descriptors and
# LW's module records and servers.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/native/build.ninja ] || bash scripts/setup.sh
cmake --build --preset native >/dev/null
bin=build/native/bin
max_modules=(metaball.dlo terrain.dlo moebius.dlo sampleform.dlo studbrick.dlo knot.dlo
             branchcurve.dlu bolt.dlu scatter.dlu utility.dlu spindrel.dlm
             negative.flt lumivex.flt hueglass.flt cutmatte.flt depthview.flt clipmatte.flt inkwell.bmi)
lw_modules=(focusaid.p meshmeasure.p curvekeys.p spiral.p pcxio.p frameview.p)
"$bin/maxhost" info "${max_modules[@]/#/$bin/}"
echo
"$bin/lwhost" info "${lw_modules[@]/#/$bin/}"
