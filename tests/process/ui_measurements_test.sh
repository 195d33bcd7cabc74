#!/usr/bin/env bash
# The lesson's measurements listed, compared, and asked about on exit,
# through the real program in an X server of its own.
# Usage: ui_measurements_test.sh BINARY DATA_DIR [TEST_NAME...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/x_session.sh"
run_in_x_session "$here/ui_measurements.py" "$@"
