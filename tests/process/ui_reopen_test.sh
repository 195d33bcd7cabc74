#!/usr/bin/env bash
# A saved measurement opened again, through the real program in an X server
# of its own. Usage: ui_reopen_test.sh BINARY DATA_DIR [TEST_NAME...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/x_session.sh"
run_in_x_session "$here/ui_reopen.py" "$@"
