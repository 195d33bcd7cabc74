#!/usr/bin/env bash
# Bad inputs given to the real program through its own interface, in an X
# server of its own: real pointer and keyboard events, read back through the
# accessibility bus. Usage: ui_bad_inputs_test.sh BINARY DATA_DIR [TEST_NAME...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/x_session.sh"
run_in_x_session "$here/ui_bad_inputs.py" "$@"
