#!/usr/bin/env bash
# Makes the Debian package from the build (cpack -G DEB, into a temporary
# folder) and checks it: its Depends computed from the binaries (Qt,
# QCustomPlot, libvips) plus what is loaded by name (Qt's X11 platform
# plugin, the serif font, Qt's translations), and exactly the expected
# files under /usr, nothing of the build tree or the tests. Usage: package_test.sh BINARY DATA_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/install_tree.sh"
source_dir=$(cd "$2/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

if ! (cd "$VANTREL_BUILD_DIR" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1; then
  echo "cpack failed:"; cat "$work/cpack.log"; exit 1
fi
debs=("$work"/out/vantrel_*.deb)
if [ "${#debs[@]}" -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "expected one vantrel_*.deb, found: ${debs[*]}"; exit 1
fi
deb=${debs[0]}
echo "ok   made $(basename "$deb") ($(du -k "$deb" | cut -f1) kB)"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vantrel ] || fail "Package: $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
depends=$(field Depends)
echo "     Depends: $depends"
# The package names of the list, one a line, without version constraints.
names=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
# libvips' C++ binding ships in libvips42; Qt's print support comes with
# QCustomPlot, which needs it.
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libvips42 libglib2.0-0 \
               qt6-qpa-plugins fonts-liberation2 qt6-translations-l10n; do
  grep -qxF "$package" <<<"$names" || fail "Depends lacks $package"
done
grep -qx 'libqcustomplot.*' <<<"$names" || fail "Depends lacks QCustomPlot"
if grep -q -- '-dev$' <<<"$names"; then fail "Depends names a development package"; fi
[ "$(field Recommends)" = xdg-utils ] || fail "Recommends: $(field Recommends)"

# Files (not folders) in the package, against what an install holds.
dpkg -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' | LC_ALL=C sort >"$work/packaged"
expected_files "$source_dir" >"$work/expected"
if diff -u "$work/expected" "$work/packaged" >"$work/diff"; then
  echo "ok   the package holds the $(wc -l <"$work/packaged") expected files under /usr"
else
  fail "the package's files differ from the expected ones:"; cat "$work/diff"
fi
if dpkg -c "$deb" | awk '{ print $6 }' | grep -vE '^\./usr(/|$)|^\./$'; then
  fail "the package has files outside /usr (above)"
fi
if dpkg -c "$deb" | grep -iE 'build|test|bench|CMake|autogen|\.o$|\.a$'; then
  fail "the package holds build or test files (above)"
fi

# The binaries are stripped (the module's libraries stay a run-time load).
dpkg-deb -x "$deb" "$work/root"
for file in "$work/root/usr/bin/vantrel" "$work/root/usr/$VANTREL_INSTALL_MODULE_DIR/libvantrel_decoder.so" \
  "$work/root/usr/$VANTREL_INSTALL_MODULE_DIR/libvantrel_quick_decoder.so" \
  "$work/root/usr/$VANTREL_INSTALL_MODULE_DIR/libvantrel_document_viewer.so"; do
  if readelf -S "$file" | grep -q '\.debug_info'; then fail "$file is not stripped"; fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures package check(s) failed"; exit 1
fi
echo "the package is complete, its dependencies computed from the binaries"
