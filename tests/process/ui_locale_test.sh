#!/usr/bin/env bash
# Results copied in a Russian locale, through the real program in an X
# server of its own. The locale is compiled into a scratch folder, found
# through LOCPATH. Usage: ui_locale_test.sh BINARY DATA_DIR [TEST_NAME...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/x_session.sh"
locales=$(mktemp -d)
trap 'e2e_stop_x_session; rm -rf "$locales"' EXIT
bash "$here/../support/make_locales.sh" "$locales" ru_RU.UTF-8 || exit 1
export LOCPATH=$locales
run_in_x_session "$here/ui_locale.py" "$@"
