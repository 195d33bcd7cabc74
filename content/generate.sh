#!/bin/sh
# Regenerates all teaching content of Vantrel: data/ (pictures, portraits,
# logo, cursor, theory.pdf), the pictures in docs/ that are made from it, and
# the program's icons in packaging/icons/ (the logo's emblem).
#
#   content/generate.sh
#
# Builds the generator in content/build, then runs it. The output is
# byte-for-byte reproducible: running the script twice gives identical files.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build="$here/build"
data="$here/../data"
icons="$here/../packaging/icons"

generator=""
if command -v ninja >/dev/null 2>&1; then
    generator="-G Ninja"
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
    # shellcheck disable=SC2086
    cmake -S "$here" -B "$build" $generator -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build"

# shellcheck source-path=SCRIPTDIR source=env.sh
. "$here/env.sh"

mkdir -p "$data"
"$build/vantrel_content" data "$data" "$here/theory"
"$build/vantrel_content" icons "$icons"
"$here/docs.sh"
