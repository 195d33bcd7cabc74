#!/usr/bin/env bash
# "Выход" while large pictures named on the command line are still being
# decoded: the program ends at once. Usage: ui_exit_test.sh BINARY DATA_DIR
# [TEST_NAME...], with VANTREL_JPEG_MAKER naming make_large_jpeg.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/x_session.sh"
run_in_x_session "$here/ui_exit.py" "$@"
