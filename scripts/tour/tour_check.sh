#!/usr/bin/env bash
# The tour's test: runs it into a temporary folder and checks that every
# file index.html names exists and that outside tools read it (ImageMagick
# the images, ffprobe the AVI, the LW host's OBJ reader the meshes); then
# runs it again without one module and checks that only that deliverable
# fails, in the page, in the summary and in the exit code.
# usage: tour_check.sh BIN
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
problems=0
problem() {
  echo "tour_check: $*" >&2
  problems=$((problems + 1))
}

# Reads FILE with the outside tool for its kind.
check_file() {
  local file="$1"
  [ -s "$file" ] || { problem "$file: named in index.html but missing or empty"; return; }
  case "$file" in
    *.png | *.bmp | *.pcx) identify "$file" >/dev/null 2>&1 || problem "$file: ImageMagick cannot read it" ;;
    *.avi) ffprobe -v error "$file" >/dev/null 2>&1 || problem "$file: ffprobe cannot read it" ;;
    *.obj) "$bin/lwhost" run "$bin/meshmeasure.p" AreaVolume --mesh "$file" >/dev/null 2>&1 ||
      problem "$file: the OBJ reader refuses it" ;;
  esac
}

echo "tour into $work/out"
bash "$here/tour.sh" --out "$work/out" --bin "$bin" >"$work/summary.txt" || problem "the tour failed: $(cat "$work/summary.txt")"
ok="$(grep -c '^[a-z]* *ok ' "$work/summary.txt" || true)"
[ "$ok" -eq 27 ] || problem "$ok of 26 deliverables and the inputs ok in the summary"
names="$(grep -o -E '(src|href)="[^"]*"' "$work/out/index.html" | sed -E 's/^[a-z]+="(.*)"$/\1/' | sort -u)"
[ -n "$names" ] || problem "index.html names no files"
while IFS= read -r name; do check_file "$work/out/$name"; done <<<"$names"
echo "$(grep -c . <<<"$names") files checked"

# The same bin folder without the spiral module. The LW host is copied: it
# looks for modules in its own folder first.
mkdir "$work/bin"
for file in "$bin"/*; do
  case "$(basename "$file")" in
    spiral.p) ;;
    lwhost) cp "$file" "$work/bin/" ;;
    *) ln -s "$file" "$work/bin/" ;;
  esac
done
if bash "$here/tour.sh" --out "$work/broken" --bin "$work/bin" >"$work/broken.txt"; then
  problem "the tour without spiral.p exits 0"
fi
failed="$(grep -E '^[a-z]+ +FAILED' "$work/broken.txt" | cut -d' ' -f1 | tr '\n' ' ')"
[ "$failed" = "spiral " ] || problem "failed without spiral.p: '$failed'"
grep -q 'class="failed"' "$work/out/index.html" && problem "index.html shows a failure"
[ "$(grep -c 'class="failed"' "$work/broken/index.html")" -eq 1 ] || problem "index.html without spiral.p shows not one failure"
exit $((problems > 0))
