#!/usr/bin/env bash
# Cross-builds the plain C++ layers (platform, measurement, pictures,
# workspace, startup: everything that includes neither Qt nor libvips) and
# their GoogleTest tests for 64-bit Windows with MinGW-w64, then runs the
# tests under Wine. Installs the compiler and Wine when they are missing.
# The Windows side of the platform seam is what is tested here; the tests
# that need libvips or the decoder module are listed as skipped.
# Usage: scripts/test-windows.sh   (build folder: VANTREL_WINDOWS_BUILD_DIR, default build-windows)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_missing.sh cmake ninja-build g++-mingw-w64-x86-64-posix wine64 googletest

build_dir=${VANTREL_WINDOWS_BUILD_DIR:-build-windows}
# Debian's wine64 keeps its programs there.
export PATH=$PATH:/usr/lib/wine
wine=$(command -v wine64 || command -v wine)

# Wine's own prefix, made quietly inside the build folder: no Mono or Gecko
# installers, no messages, no display (the tests are console programs).
export WINEPREFIX=$PWD/$build_dir/wine-prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
# Command-line arguments reach Wine as UTF-8 (the tests give Cyrillic ones).
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "== making the Wine prefix $WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  "$wine" wineboot --init >/dev/null 2>&1 || true
  wineserver -w || true
fi

echo "== cross build (MinGW-w64) in $build_dir"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" \
  -DVANTREL_PLAIN_LAYERS_ONLY=ON -DVANTREL_GOOGLETEST_SOURCE=/usr/src/googletest >/dev/null
cmake --build "$build_dir" -j"${VANTREL_JOBS:-$(nproc)}"

echo "== the tests under Wine"
status=0
ctest --test-dir "$build_dir" --output-on-failure -j2 --timeout 600 | tee "$build_dir/ctest.log" || status=$?
wineserver -k 2>/dev/null || true
# GoogleTest's own counts from each program, then ctest's summary last.
awk '/^[0-9]+\/[0-9]+ Testing: / { name = $3; names[++n] = name }
     /^\[  PASSED  \] [0-9]+ test/ { passed[name] = $4 }
     /^\[  SKIPPED \] [0-9]+ test/ { skipped[name] = $4 }
     /^\[  FAILED  \] [0-9]+ test/ { failed[name] = $4 }
     END { for (i = 1; i <= n; ++i)
             printf "  %-16s %4d passed, %3d skipped, %d failed\n", names[i], passed[names[i]],
                    skipped[names[i]], failed[names[i]] }' "$build_dir/Testing/Temporary/LastTest.log"
summary=$(grep -E 'tests passed, [0-9]+ tests failed out of' "$build_dir/ctest.log" | tail -1)
echo "${summary:-ctest gave no summary}"
exit "$status"
