#!/usr/bin/env bash
# Sets up and builds Vantrel, then runs the whole test suite: the tests of the plain C++ layers,
# widget tests on the offscreen platform, the real-process and real X
# server (Xvfb) tests, and the checks of the installed program and its
# Debian package. Then builds those and the widget tests again with
# AddressSanitizer (leak checking included) and UndefinedBehaviorSanitizer in
# build-asan and runs them there; any report fails the run. Last, the picture
# decoding is fuzzed for 90 s and the measurement file reader for 30 s
# (scripts/fuzz.sh, clang's libFuzzer). Last, the plain C++ layers are
# built for Windows and their tests run under Wine (scripts/test-windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
# xclip reads the clipboard in the end-to-end tests; locales has the sources
# the locale tests compile their Russian and German locales from; clang and
# its runtime build the fuzzer; python3-pil draws the zoom test's photograph. The last four serve the checks of
# the installed files and the package: the desktop entry's and the
# metainfo's validators, the manual pages' renderer, and dpkg-shlibdeps,
# which computes the package's dependencies.
scripts/setup.sh xvfb xauth x11-utils imagemagick xdotool openbox dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0 libx11-6 xclip \
  locales clang libclang-rt-14-dev python3-pil desktop-file-utils appstream man-db dpkg-dev
ctest --test-dir build --output-on-failure -j2 --timeout 900

# Sanitizers. The memory-growth check is left out: it measures resident
# memory, which the sanitizers' own bookkeeping inflates, and leaks are
# what LeakSanitizer reports here anyway.
echo "== sanitizer build (ASan + UBSan) in build-asan"
sanitized=(measurement_tests pictures_tests decoder_tests decoder_pixel_limit_tests workspace_tests startup_tests)
for source in tests/widgets/*_test.cpp tests/application/*_test.cpp; do
  name=$(basename "$source" .cpp)
  [[ $name == memory_growth_test ]] || sanitized+=("$name")
done
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$(nproc)" --target "${sanitized[@]}"
pattern=$(IFS='|'; echo "^(${sanitized[*]})\$")
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:exitcode=23 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan_suppressions.txt \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j2 --timeout 900 -R "$pattern"

echo "== fuzzing the picture decoding and the measurement file reader (scripts/fuzz.sh)"
scripts/fuzz.sh 90 picture_fuzzer
scripts/fuzz.sh 30 measurement_file_fuzzer

echo "== the plain C++ layers for Windows, their tests under Wine (scripts/test-windows.sh)"
scripts/test-windows.sh
