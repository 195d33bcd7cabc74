#!/usr/bin/env bash
# Fuzzes the picture decoding for a fixed time: builds the libFuzzer target
# (clang, ASan + UBSan) in build-fuzz and runs it from the seed corpus in
# tests/fuzz/corpus plus every earlier fault's input in
# tests/fuzz/regressions. Usage: scripts/fuzz.sh [SECONDS] (default 120).
#
# The inputs it finds interesting are kept in build-fuzz/corpus for the next
# run. A fault leaves its input in build-fuzz/artifacts and fails the run:
# fix it, then add the input to tests/fuzz/regressions, which the normal
# suite feeds to the decoder (tests/pictures/fuzz_inputs_test.cpp).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-120}

scripts/install_missing.sh clang libclang-rt-14-dev cmake ninja-build pkg-config libvips-dev \
  qt6-base-dev libqcustomplot-dev libgtest-dev
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DVANTREL_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target picture_fuzzer

mkdir -p build-fuzz/corpus build-fuzz/artifacts
cp -n tests/fuzz/corpus/* tests/fuzz/regressions/* build-fuzz/corpus/
# Crashes, hangs, leaks and running out of memory are faults; inputs that
# were merely slow (libFuzzer keeps those too) are only listed.
faults() { find build-fuzz/artifacts -type f ! -name 'slow-unit-*' | wc -l; }
before=$(faults)
slow_before=$(find build-fuzz/artifacts -name 'slow-unit-*' | wc -l)
log=build-fuzz/fuzz.log
# The target decodes within a small pixel budget (picture_fuzzer.cpp), so no
# input should take a second even under the sanitizers: one past 2 s is
# listed as slow, one past 10 s is a hang. Inputs that run faster are
# picked more often. The allocator's fill and per-input leak checks would
# slow every run down several times; leaks are the sanitizer pass's job.
status=0
ASAN_OPTIONS=max_malloc_fill_size=0:detect_leaks=0 \
  build-fuzz/tests/fuzz/picture_fuzzer build-fuzz/corpus \
  -max_total_time="$seconds" -timeout=10 -report_slow_units=2 -entropic_scale_per_exec_time=1 \
  -rss_limit_mb=4096 -max_len=4096 -detect_leaks=0 \
  -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/ >"$log" 2>&1 || status=$?

executions=$(awk '/stat::number_of_executed_units/ { print $2 }' "$log")
slowest=$(awk '/stat::slowest_unit_time_sec/ { print $2 }' "$log")
found=$(( $(faults) - before ))
slow=$(( $(find build-fuzz/artifacts -name 'slow-unit-*' | wc -l) - slow_before ))
echo "fuzzing: ${executions:-0} executions in ${seconds} s, $found fault(s) found," \
  "$slow slow input(s) (slowest ${slowest:-?} s); log in $log"
if ((status != 0 || found > 0)); then
  grep -E '^(==[0-9]+==ERROR|SUMMARY|picture_fuzzer:)' "$log" | head -20 || true
  echo "fuzzing found a fault; its input is in build-fuzz/artifacts"
  exit 1
fi
