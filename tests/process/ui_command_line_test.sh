#!/usr/bin/env bash
# Pictures named on the command line, through the real program in an X
# server of its own. Usage: ui_command_line_test.sh BINARY DATA_DIR [TEST_NAME...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/x_session.sh"
run_in_x_session "$here/ui_command_line.py" "$@"
