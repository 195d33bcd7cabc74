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
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:exitcode=23
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan_suppressions.txt
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
sanitizer_log=$(mktemp)
if ! ctest --test-dir build-asan --output-on-failure -j2 --timeout 900 -R "$pattern" | tee "$sanitizer_log"; then
  # LeakSanitizer's own stop-the-world tracer now and then crashes as a test
  # exits ("Tracer caught signal 11", google/sanitizers#1353): the checker
  # failing, not a report. Only when every failed test failed that way, with
  # no report anywhere, are those tests run once more; anything else fails.
  failed=$(grep -c '\*\*\*Failed' "$sanitizer_log" || true)
  tracer_crashes=$(grep -c 'LeakSanitizer has encountered a fatal error' "$sanitizer_log" || true)
  if [[ $failed -gt 0 && $failed == "$tracer_crashes" ]] &&
     ! grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer: detected)|runtime error:|^FAIL!' "$sanitizer_log"; then
    echo "== LeakSanitizer's tracer crashed in $failed test(s): running them once more"
    ctest --test-dir build-asan --output-on-failure --timeout 900 --rerun-failed
  else
    rm -f "$sanitizer_log"
    exit 1
  fi
fi
rm -f "$sanitizer_log"
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS

echo "== fuzzing the picture decoding and the measurement file reader (scripts/fuzz.sh)"
scripts/fuzz.sh 90 picture_fuzzer
scripts/fuzz.sh 30 measurement_file_fuzzer

echo "== the plain C++ layers for Windows, their tests under Wine (scripts/test-windows.sh)"
scripts/test-windows.sh
