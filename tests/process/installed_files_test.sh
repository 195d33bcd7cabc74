#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what arrives there:
# exactly the expected files (the program, its module, its data, the desktop
# entry, icons, metainfo and both manual pages, nothing of the build tree or
# the tests), the desktop entry and metainfo passing their validators, the
# manual pages rendering without warnings, and a program that does not look
# into the build tree for libraries. Usage: installed_files_test.sh BINARY DATA_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/install_tree.sh"
source_dir=$(cd "$2/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

install_tree "$prefix" || exit 1

(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$work/installed"
expected_files "$source_dir" >"$work/expected"
if diff -u "$work/expected" "$work/installed" >"$work/diff"; then
  echo "ok   the installed files: $(wc -l <"$work/installed") as expected"
else
  fail "the installed files differ from the expected ones:"; cat "$work/diff"
fi

share=$prefix/$VANTREL_INSTALL_DATADIR
desktop=$share/applications/vantrel.desktop
if out=$(desktop-file-validate "$desktop" 2>&1) && ! grep -qE '(error|warning):' <<<"$out"; then
  echo "ok   desktop-file-validate ${out:+(}$(tr '\n' ' ' <<<"$out")${out:+)}"
else
  fail "desktop-file-validate: $out"
fi
for key in 'Name=Vantrel' 'Name[ru]=Вантрель' 'Exec=vantrel %F' 'Icon=vantrel' \
           'Categories=Education;Science;' 'Comment=' 'Comment[ru]=' 'MimeType=image/jpeg;'; do
  grep -qF -- "$key" "$desktop" || fail "the desktop entry lacks $key"
done

metainfo=$share/metainfo/org.orvalia.vantrel.metainfo.xml
if out=$(appstreamcli validate --no-net "$metainfo" 2>&1); then
  echo "ok   appstreamcli validate --no-net"
else
  fail "appstreamcli validate --no-net: $out"
fi

for page in "$prefix/$VANTREL_INSTALL_MANDIR/man1/vantrel.1.gz" "$prefix/$VANTREL_INSTALL_MANDIR/ru/man1/vantrel.1.gz"; do
  # The check Debian's lintian makes: no warnings from groff.
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)
  if [ -n "$warnings" ]; then
    fail "$page renders with warnings: $warnings"
  elif ! grep -q -- '--version' <<<"$text"; then
    fail "$page does not describe --version"
  else
    echo "ok   $(basename "$(dirname "$(dirname "$page")")")/man1/vantrel.1.gz renders cleanly"
  fi
done
grep -q 'ОПИСАНИЕ' <(zcat "$prefix/$VANTREL_INSTALL_MANDIR/ru/man1/vantrel.1.gz") ||
  fail "the Russian manual page is not in Russian"

for file in "$prefix/$VANTREL_INSTALL_BINDIR/vantrel" "$prefix/$VANTREL_INSTALL_MODULE_DIR/libvantrel_decoder.so" \
  "$prefix/$VANTREL_INSTALL_MODULE_DIR/libvantrel_quick_decoder.so" \
  "$prefix/$VANTREL_INSTALL_MODULE_DIR/libvantrel_document_viewer.so"; do
  if readelf -d "$file" | grep -E 'R(UN)?PATH' | grep -qF "$VANTREL_BUILD_DIR"; then
    fail "$file looks for libraries in the build tree: $(readelf -d "$file" | grep -E 'R(UN)?PATH')"
  fi
done
"$prefix/$VANTREL_INSTALL_BINDIR/vantrel" --version | grep -qx 'vantrel [0-9.]*' ||
  fail "the installed program's --version"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of the installed files failed"; exit 1
fi
echo "the installed files are complete and valid"
