#!/usr/bin/env bash
# The same photograph on two screens of different shapes, in X servers of
# their own: a wide one and a tall one. Each runs the screen tests; then the
# demonstration's coefficients of the two are compared.
# Usage: ui_screens_test.sh BINARY DATA_DIR [TEST_NAME...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/x_session.sh"
results=$(mktemp -d)
trap 'e2e_stop_x_session; rm -rf "$results"' EXIT

status=0
for screen in 1600x900 1080x1350; do
  echo "== screen $screen"
  e2e_screen=$screen VANTREL_E2E_RESULTS=$results run_in_x_session "$here/ui_screens.py" "$@" || status=1
done
echo "== both screens"
if [ $# -le 2 ] || printf '%s\n' "${@:3}" | grep -qx test_demonstration_on_the_flowers; then
  "$e2e_python" "$here/ui_screens.py" --compare "$results" || status=1
fi
exit "$status"
