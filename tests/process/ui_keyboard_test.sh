#!/usr/bin/env bash
# The program with the keyboard alone, read over the accessibility bus, in
# X servers of its own: the whole flow on a 1600x900 screen, then every
# workspace control checked whole on a 1366x768 screen and on a 1280x720
# screen at 150 % (QT_SCALE_FACTOR=1.5).
# Usage: ui_keyboard_test.sh BINARY DATA_DIR [TEST_NAME...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/x_session.sh"

status=0
echo "== screen 1600x900"
run_in_x_session "$here/ui_keyboard.py" "$@" || status=1
if [ $# -le 2 ] || printf '%s\n' "${@:3}" | grep -qx test_every_workspace_control_shows_whole; then
  echo "== screen 1366x768"
  e2e_screen=1366x768 run_in_x_session "$here/ui_keyboard.py" "$1" "$2" \
    test_every_workspace_control_shows_whole || status=1
  echo "== screen 1280x720 at 150 %"
  QT_SCALE_FACTOR=1.5 e2e_screen=1280x720 run_in_x_session "$here/ui_keyboard.py" "$1" "$2" \
    test_every_workspace_control_shows_whole || status=1
fi
exit "$status"
