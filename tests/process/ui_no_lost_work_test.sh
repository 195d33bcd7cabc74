#!/usr/bin/env bash
# Hurried moves that must never lose a student's chain, through the real
# program in an X server of its own. Usage: ui_no_lost_work_test.sh BINARY DATA_DIR [TEST_NAME...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/x_session.sh"
run_in_x_session "$here/ui_no_lost_work.py" "$@"
