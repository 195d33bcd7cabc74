#!/usr/bin/env bash
# The real program's command line, with no display at all: --help and
# --version print to stdout and exit 0; an unknown option gives one line
# naming it, then the usage, on stderr, and status 2. None of them needs the
# data folder or a display. Usage: command_line_test.sh BINARY DATA_DIR
set -uo pipefail
source "$(dirname "$0")/lib/shell_cases.sh"

# run ARGS...: the program started in an empty folder with no display;
# sets $status, and leaves its output in $work/out and $work/err.
run() {
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 \
     timeout 30 "$binary" "$@" >"$work/out" 2>"$work/err")
  status=$?
}

for option in --help -h; do
  run "$option"
  if [ "$status" -ne 0 ] || [ -s "$work/err" ] || ! head -n 1 "$work/out" | grep -q '^Usage: vantrel ' ||
     ! grep -q -- '--version' "$work/out"; then
    fail "$option: status $status, stdout: $(head -n 3 "$work/out"), stderr: $(cat "$work/err")"
  else
    echo "ok   $option: $(wc -l <"$work/out") lines of help"
  fi
done

run --version
if [ "$status" -ne 0 ] || [ -s "$work/err" ] || ! grep -qx 'vantrel [0-9][0-9.]*' "$work/out"; then
  fail "--version: status $status, stdout: $(cat "$work/out"), stderr: $(cat "$work/err")"
else
  echo "ok   --version: $(cat "$work/out")"
fi

(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u LC_MESSAGES LC_ALL= LANG=ru_RU.UTF-8 \
   timeout 30 "$binary" --help >"$work/out" 2>&1)
if ! head -n 1 "$work/out" | grep -q '^Использование: vantrel '; then
  fail "--help in a Russian locale: $(head -n 2 "$work/out")"
else
  echo "ok   --help in a Russian locale"
fi

# Output that can't be written is not a success.
(cd "$work" && env -u DISPLAY timeout 30 "$binary" --version >/dev/full 2>/dev/null)
status=$?
if [ "$status" -ne 1 ]; then fail "--version into a full disk: status $status"; else echo "ok   --version into a full disk: status 1"; fi

for bad in --bogus -x -platform; do
  run "$bad" picture.jpg
  first=$(head -n 1 "$work/err")
  if [ "$status" -ne 2 ] || [ "$first" != "vantrel: unknown option $bad" ] ||
     [ "$(sed -n 2p "$work/err")" != "Usage: vantrel [OPTION]... [PICTURE]..." ] || [ -s "$work/out" ]; then
    fail "$bad: status $status, stderr: $(cat "$work/err")"
  else
    echo "ok   $bad: status 2, $first"
  fi
done

run ""
if [ "$status" -ne 2 ] || ! grep -qx 'vantrel: empty picture name' "$work/err"; then
  fail "an empty picture name: status $status, stderr: $(cat "$work/err")"
else
  echo "ok   an empty picture name: status 2"
fi

finish "command-line" "the command line answers without a display"
