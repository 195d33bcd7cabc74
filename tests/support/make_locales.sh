#!/usr/bin/env bash
# Compiles the C library's locales the locale tests run in into a folder of
# their own, so that they need neither root nor the system's generated
# locales; the tests find them through LOCPATH=FOLDER. Needs localedef and
# the locale sources of Debian's `locales` package.
#
#   make_locales.sh FOLDER NAME...      e.g. make_locales.sh build/locales ru_RU.UTF-8
set -euo pipefail
folder=$1
shift
mkdir -p "$folder"
for name in "$@"; do
  [ -f "$folder/$name/LC_NUMERIC" ] && continue
  source=${name%%.*}
  charmap=${name#*.}
  if [ ! -f "/usr/share/i18n/locales/$source" ]; then
    echo "make_locales.sh: no locale source $source: install the package 'locales'" >&2
    exit 1
  fi
  # localedef exits with 1 on mere warnings; what counts is the locale made.
  localedef -i "$source" -f "$charmap" "$folder/$name" 2>/dev/null || true
  if [ ! -f "$folder/$name/LC_NUMERIC" ]; then
    echo "make_locales.sh: localedef could not make $name in $folder" >&2
    exit 1
  fi
done
