#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed
# program from an unrelated, empty working directory in an X server of its
# own: it must find its data and its decoder module in the install, and
# show its title page (read over the accessibility bus).
# Usage: installed_program_test.sh BINARY DATA_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/install_tree.sh"
source "$here/lib/x_session.sh"
prefix_parent=$(mktemp -d)
trap 'e2e_stop_x_session; rm -rf "$prefix_parent"' EXIT
prefix=$prefix_parent/prefix
install_tree "$prefix" || exit 1
run_in_x_session "$here/installed_program.py" "$prefix/$VANTREL_INSTALL_BINDIR/vantrel" "$prefix"
