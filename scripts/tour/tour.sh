#!/usr/bin/env bash
# The tour: runs every deliverable once on its main road, through the
# command-line hosts and UI scripts a user would use, on inputs it makes
# itself, and writes what each made into one folder with an index.html.
# Standard output gets a line as each deliverable starts and a summary at
# the end; the exit code is 1 when any deliverable failed.
#
# usage: tour.sh [--out DIR] [--bin DIR]
#   --out DIR   where everything goes (default: out/ in the project)
#   --bin DIR   the built hosts and modules (default: build/native/bin)
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="$root/out"
bin="$root/build/native/bin"
while [ "$#" -gt 0 ]; do
  case "$1" in
    --out) out="$2"; shift 2 ;;
    --bin) bin="$2"; shift 2 ;;
    *) echo "usage: tour.sh [--out DIR] [--bin DIR]" >&2; exit 2 ;;
  esac
done
mkdir -p "$out" && out="$(cd "$out" && pwd)" && bin="$(cd "$bin" && pwd)" || exit 2

deliverables=26
number=0
failures=0
summary=""
sections=""

# The state of the section being built.
name="" dir="" body="" failed="" error="" made=""

escape() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e 's/"/\&quot;/g'; }

# word TEXT: TEXT as one shell word, so that a command copied from the page
# runs as shown whatever the folders' paths hold: as it stands when every
# character is one the shell takes literally, else in single quotes (a '
# in it written as '\'').
word() {
  local quote="'\\''"
  if [[ -n "$1" && "$1" != *[!A-Za-z0-9_./:=,+@%-]* ]]; then
    printf '%s' "$1"
  else
    printf "'%s'" "${1//\'/$quote}"
  fi
}

# begin NAME TITLE WHAT: a section for deliverable NAME (or the inputs), its
# files in DIR/NAME.
begin() {
  name="$1" dir="$out/$1" failed="" error="" made=""
  rm -rf "$dir" && mkdir -p "$dir"
  body="<section id=\"$1\"><h2>$(escape <<<"$2")</h2><p>$(escape <<<"$3")</p>"
  if [ "$1" = inputs ]; then
    printf '        %s\n' "$2"
  else
    number=$((number + 1))
    printf '[%2d/%d] %s\n' "$number" "$deliverables" "$2"
  fi
}

fail() {
  failed=1
  error+="$1"$'\n'
}

# run COMMAND: shown in the page and run from the bin folder; what it prints
# goes to $dir/printed.txt (and is kept in $printed). Once a command of the
# section failed, the rest are shown but not run.
run() {
  body+="<pre class=\"command\">$(escape <<<"$1")</pre>"
  [ -z "$failed" ] || return 1
  if ! (cd "$bin" && bash -c "$1") >"$dir/printed.txt" 2>&1; then
    fail "$(printf '%s\n' "$1"; tail -n 5 "$dir/printed.txt")"
  fi
  printed="$(cat "$dir/printed.txt")"
  [ -z "$failed" ]
}

# tool COMMAND: the tour's own conversion for the page (not shown).
tool() {
  [ -z "$failed" ] || return 1
  bash -c "$1" >"$dir/tool.txt" 2>&1 || fail "$(printf '%s\n' "$1"; tail -n 5 "$dir/tool.txt")"
  rm -f "$dir/tool.txt"
  [ -z "$failed" ]
}

# script FILE: a UI script or scene from standard input, written to
# $dir/FILE and shown in the page.
script() {
  local text
  text="$(cat)"
  printf '%s\n' "$text" >"$dir/$1"
  body+="<p class=\"file\">$1:</p><pre class=\"script\">$(escape <<<"$text")</pre>"
}

# picture FILE CAPTION, link FILE [LABEL], numbers TEXT: results in the page.
picture() {
  [ -z "$failed" ] || return 0
  [ -f "$dir/$1" ] || { fail "$1 was not made"; return 0; }
  body+="<figure><img src=\"$name/$1\" alt=\"$1\"><figcaption>$(escape <<<"$2")</figcaption></figure>"
  made+=" $1"
}
link() {
  [ -z "$failed" ] || return 0
  [ -f "$dir/$1" ] || { fail "$1 was not made"; return 0; }
  body+="<p class=\"link\"><a href=\"$name/$1\">$1</a> $(escape <<<"${2:-}")</p>"
  made+=" $1"
}
numbers() {
  [ -z "$failed" ] || return 0
  body+="<pre class=\"numbers\">$(escape <<<"$1")</pre>"
}

# finish ONE-LINE-RESULT: closes the section, in the page and the summary.
finish() {
  if [ -n "$failed" ]; then
    failures=$((failures + 1))
    body+="<p class=\"failed\">FAILED</p><pre class=\"error\">$(escape <<<"$error")</pre>"
    printf '  failed: %s\n' "$(tail -n 1 <<<"${error%$'\n'}")"
  fi
  sections+="$body</section>"$'\n'
  if [ -n "$failed" ]; then
    summary+="$(printf '%-12s FAILED  %s' "$name" "$(tail -n 1 <<<"${error%$'\n'}")")"$'\n'
  else
    summary+="$(printf '%-12s ok      %s in %s/%s' "$name" "$1" "$dir" "${made:+:$made}")"$'\n'
  fi
}

# wireframe OBJ PNG: the tour's picture of an OBJ file's lines and faces.
wireframe() {
  local mvg
  mvg="$dir/$2.mvg"
  tool "awk -v W=480 -v H=360 -f $(word "$here/objview.awk") $(word "$dir/$1") > $(word "$mvg") && convert $(word "mvg:$mvg") $(word "$dir/$2") && rm $(word "$mvg")"
}

# The line a command printed that starts with the word, or nothing.
printed_line() { grep -m1 "^$1" <<<"$printed"; }

source "$here/sections.sh"

cat >"$out/index.html" <<EOF
<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>The tour: every module at work</title>
<style>
body { font-family: sans-serif; max-width: 60em; margin: 1em auto; padding: 0 1em; }
section { border-top: 1px solid #aab; padding: 0.5em 0; }
pre { background: #f2f2f6; padding: 0.4em; overflow-x: auto; white-space: pre-wrap; }
pre.command { background: #e6eef8; }
pre.error { background: #f8e0e0; }
p.file { margin-bottom: 0; font-size: small; }
figure { display: inline-block; margin: 0.3em; vertical-align: top; }
img { background: #667; max-width: 480px; image-rendering: pixelated; }
.failed { color: #a00; font-weight: bold; }
</style></head><body>
<h1>The tour: every module at work</h1>
<p>Each section runs one module through the stand-in hosts, as a user would
from <code>build/native/bin</code>, and shows what it made. The commands run
as they stand from that folder.</p>
$sections</body></html>
EOF

echo
printf '%s' "$summary"
echo "index: $out/index.html"
if [ "$failures" -gt 0 ]; then
  echo "$failures of $deliverables deliverables failed"
  exit 1
fi
