#!/usr/bin/env bash
# Fuzzes one harness: bash fuzz/run.sh NAME [libFuzzer options...]
# The corpus grows in BUILD/fuzz/corpus/NAME, starting from the seeds the
# harness wrote when it was built; crashes land in BUILD/fuzz/crashes/.
# BUILD is $FUZZ_BUILD, else build/sanitize-clang. Harnesses that read a
# file write each input to a scratch file: on tmpfs (/dev/shm) unless TMPDIR
# says otherwise, as a disk file costs far more than a run.
set -euo pipefail
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
here="$(cd "$(dirname "$0")" && pwd)"
build="${FUZZ_BUILD:-$here/../build/sanitize-clang}"
name="$1"
shift
corpus="$build/fuzz/corpus/$name"
crashes="$build/fuzz/crashes"
mkdir -p "$corpus" "$crashes"
options=(-artifact_prefix="$crashes/$name-" -print_final_stats=1)
[ -f "$here/$name.dict" ] && options+=(-dict="$here/$name.dict")
# NAME.options: libFuzzer options the harness always needs, one a line.
[ -f "$here/$name.options" ] && options+=($(grep -v '^#' "$here/$name.options"))
cd "$crashes"
exec "$build/bin/${name}_fuzzer" "${options[@]}" "$@" "$corpus" "$build/fuzz/seeds/$name"
