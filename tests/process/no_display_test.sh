#!/usr/bin/env bash
# Starts the real program, in its data folder, where no window can be shown:
# no display named at all, and a display that can't be opened. Each time it
# must print one line saying so and how to fix it and exit with status 1,
# never abort with Qt's core-dumping message.
# Usage: no_display_test.sh BINARY DATA_DIR
set -uo pipefail
source "$(dirname "$0")/lib/shell_cases.sh"

# A display number nothing listens on.
unused=4242
while [ -e "/tmp/.X11-unix/X$unused" ] || [ -e "/tmp/.X$unused-lock" ]; do unused=$((unused + 1)); done

# check LABEL EXPECTED_START [VAR=VALUE...]: started with only those of the
# display variables set, it exits 1 with one line starting EXPECTED_START.
check() {
  local label=$1 expected=$2; shift 2
  local status
  (cd "$data" && ulimit -c 0 &&
     env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 "$@" \
       timeout 30 "$binary" >"$work/out" 2>"$work/err")
  status=$?
  local lines
  lines=$(wc -l <"$work/err")
  if [ "$status" -ne 1 ]; then
    echo "FAIL $label: exit status $status (1 expected)"; cat "$work/err"; failures=$((failures + 1)); return
  fi
  if [ "$lines" -ne 1 ] || ! head -n 1 "$work/err" | grep -qF -- "$expected"; then
    echo "FAIL $label: stderr is not one line starting $expected:"; cat "$work/err"
    failures=$((failures + 1)); return
  fi
  if ! grep -qF 'DISPLAY=' "$work/err"; then
    echo "FAIL $label: the message does not say how to get a display: $(cat "$work/err")"
    failures=$((failures + 1)); return
  fi
  if [ -s "$work/out" ]; then
    echo "FAIL $label: wrote to stdout: $(cat "$work/out")"; failures=$((failures + 1)); return
  fi
  echo "ok   $label: $(cat "$work/err")"
}

check "no display named" "vantrel: no display to show the window on"
check "empty display variables" "vantrel: no display" DISPLAY= WAYLAND_DISPLAY=
check "Qt asked for X11 with no display" "vantrel: no display" QT_QPA_PLATFORM=xcb
check "no display, Russian" "vantrel: нет дисплея для окна" LANG=ru_RU.UTF-8 LC_ALL=
check "a display that can't be opened" "vantrel: cannot open the display :$unused (could not connect" \
  DISPLAY=":$unused"
check "a display that can't be opened, Russian" "vantrel: не удаётся открыть дисплей :$unused" \
  DISPLAY=":$unused" LC_ALL=ru_RU.UTF-8

finish "no-display" "without a usable display the program says so in one line and exits with 1"
