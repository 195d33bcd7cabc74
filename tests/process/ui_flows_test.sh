#!/usr/bin/env bash
# The everyday flows through the real program in an X server of its own,
# driven by real pointer and keyboard events and read through the
# accessibility bus. Usage: ui_flows_test.sh BINARY DATA_DIR [TEST_NAME...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/x_session.sh"
run_in_x_session "$here/ui_flows.py" "$@"
