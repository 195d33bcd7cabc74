#!/usr/bin/env bash
# Zooming in to mark features a few pixels apart, through the real program
# in an X server of its own. Usage: ui_zoom_test.sh BINARY DATA_DIR [TEST_NAME...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/x_session.sh"
run_in_x_session "$here/ui_zoom.py" "$@"
