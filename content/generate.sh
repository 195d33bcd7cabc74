#!/bin/sh
# Regenerates all teaching content of Vantrel: data/ (pictures, portraits,
# logo, cursor, theory.pdf) and the pictures in docs/ that are made from it.
#
#   content/generate.sh
#
# Builds the generator in content/build, then runs it. The output is
# byte-for-byte reproducible: running the script twice gives identical files.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build="$here/build"
data="$here/../data"

generator=""
if command -v ninja >/dev/null 2>&1; then
    generator="-G Ninja"
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
    # shellcheck disable=SC2086
    cmake -S "$here" -B "$build" $generator -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build"

# No display is needed; fixed time zone and locale keep the output stable.
export QT_QPA_PLATFORM=offscreen
export TZ=UTC
export QT_HASH_SEED=0
export LC_ALL=C.UTF-8
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$build/runtime}"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

mkdir -p "$data"
"$build/vantrel_content" data "$data" "$here/theory"
"$here/docs.sh"
