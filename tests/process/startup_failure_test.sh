#!/usr/bin/env bash
# Starts the real program in a copy of the data folder with one needed file
# taken away at a time: it must exit non-zero within seconds, naming the file
# on stderr, before showing any window. Then started away from its data, as
# an installed copy (bin/vantrel beside share/vantrel) would be: when neither
# the working directory nor the installed folder holds the data, the message
# names the missing file and both places.
set -uo pipefail
source "$(dirname "$0")/lib/shell_cases.sh"

# check LABEL TEXT... [-- FOLDER BINARY]: started in FOLDER ($work/data by
# default) it must fail, with every TEXT on stderr.
check() {
  local label=$1; shift
  local expected=() folder=$work/data program=$binary
  while [ $# -gt 0 ] && [ "$1" != -- ]; do expected+=("$1"); shift; done
  if [ $# -gt 0 ]; then folder=$2 program=$3; fi
  local status
  (cd "$folder" && QT_QPA_PLATFORM=offscreen timeout 20 "$program" >"$work/out" 2>"$work/err")
  status=$?
  if [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; then
    echo "FAIL $label: exit status $status"; failures=$((failures + 1)); return
  fi
  local text
  for text in "${expected[@]}"; do
    if ! grep -qF -- "$text" "$work/err"; then
      echo "FAIL $label: stderr does not name $text:"; cat "$work/err"; failures=$((failures + 1)); return
    fi
  done
  echo "ok   $label: status $status, $(head -c 300 "$work/err" | tr '\n' ' ')"
}

fresh_copy() {
  rm -rf "$work/data"
  cp -r "$data" "$work/data"
}

for file in logos_smaller.png photos/tesquin.jpg photos/morvika.jpg photos/dalsorn.jpg pics/flower.jpg; do
  fresh_copy; rm "$work/data/$file"; check "without $file" "$file"
done

fresh_copy; printf 'not a picture' >"$work/data/logos_smaller.png"; check "unreadable logo" "logos_smaller.png"
fresh_copy; rm -f "$work/data"/pics/*; check "empty pics folder" "pics"
fresh_copy; rm -rf "$work/data/pics"; check "no pics folder" "pics"

# Away from the data: an empty working directory, and a copy of the program
# laid out as installed, whose share/vantrel lacks one file.
mkdir -p "$work/elsewhere" "$work/prefix/bin" "$work/prefix/share"
cp "$binary" "$work/prefix/bin/vantrel"
installed=$work/prefix/share/vantrel
check "started elsewhere, nothing installed" "logos_smaller.png" "$work/elsewhere" \
  "$(cd "$(dirname "$binary")/.." && pwd)/share/vantrel" -- "$work/elsewhere" "$binary"
cp -r "$data" "$installed"
rm "$installed/logos_smaller.png"
check "started elsewhere, installed data lacks the logo" "logos_smaller.png" "$work/elsewhere" "$installed" \
  -- "$work/elsewhere" "$work/prefix/bin/vantrel"
rm -rf "$installed"; cp -r "$data" "$installed"; rm "$installed/photos/dalsorn.jpg"
fresh_copy; rm "$work/data/pics/flower.jpg"
check "both folders lack a file, each a different one" "pics/flower.jpg: File not found in $work/data" \
  "photos/dalsorn.jpg: File not found in $installed" -- "$work/data" "$work/prefix/bin/vantrel"

finish "start-up failure" "all start-up failure cases exit non-zero naming the file"
