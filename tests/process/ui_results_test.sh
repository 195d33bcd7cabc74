#!/usr/bin/env bash
# The results a class reads, through the real program on the screens schools
# have, each in an X server of its own: 1366 x 768, 1920 x 1080, 1280 x 1024
# and 1280 x 720 at 150 %. Usage: ui_results_test.sh BINARY DATA_DIR [TEST_NAME...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/x_session.sh"

status=0
for screen in 1366x768 1920x1080 1280x1024 1280x720@1.5; do
  echo "== screen $screen"
  size=${screen%@*}
  factor=1
  [[ $screen == *@* ]] && factor=${screen#*@}
  QT_SCALE_FACTOR=$factor e2e_screen=$size run_in_x_session "$here/ui_results.py" "$@" || status=1
done
exit "$status"
