#!/usr/bin/env bash
# Starts the real program in a copy of the data folder with one needed file
# taken away at a time: it must exit non-zero within seconds, naming the file
# on stderr, before showing any window.
set -uo pipefail
binary=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

check() {
  local label=$1 expected_name=$2
  local status
  (cd "$work/data" && QT_QPA_PLATFORM=offscreen timeout 20 "$binary" >"$work/out" 2>"$work/err")
  status=$?
  if [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; then
    echo "FAIL $label: exit status $status"; failures=$((failures + 1)); return
  fi
  if ! grep -qF "$expected_name" "$work/err"; then
    echo "FAIL $label: stderr does not name $expected_name:"; cat "$work/err"; failures=$((failures + 1)); return
  fi
  echo "ok   $label: status $status, $(head -c 200 "$work/err" | tr '\n' ' ')"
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

if [ "$failures" -ne 0 ]; then
  echo "$failures start-up failure case(s) misbehaved"; exit 1
fi
echo "all start-up failure cases exit non-zero naming the file"
