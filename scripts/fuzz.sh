#!/usr/bin/env bash
# Fuzzes for a fixed time per target: builds the libFuzzer targets (clang,
# ASan + UBSan) in build-fuzz and runs each one named (default: all) for
# SECONDS (default 120) from its seeds:
#   picture_fuzzer           the picture decoding; tests/fuzz/corpus plus
#                            every earlier fault's input in tests/fuzz/regressions
#   measurement_file_fuzzer  the measurement file reader of --report;
#                            tests/fuzz/measurement_corpus
# Usage: scripts/fuzz.sh [SECONDS] [TARGET]...
#
# The inputs a target finds interesting are kept in build-fuzz/runs/TARGET/corpus
# for the next run. A fault leaves its input in build-fuzz/runs/TARGET/artifacts
# and fails the run: fix it, then add the input to the target's seeds (a
# picture's to tests/fuzz/regressions, which the normal suite feeds to the
# decoder: tests/pictures/fuzz_inputs_test.cpp).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-120}
if (($# > 0)); then shift; fi
all_targets=(picture_fuzzer measurement_file_fuzzer)
targets=("$@")
if ((${#targets[@]} == 0)); then targets=("${all_targets[@]}"); fi
for target in "${targets[@]}"; do
  case " ${all_targets[*]} " in
    *" $target "*) ;;
    *) echo "fuzz.sh: no fuzz target $target (there are: ${all_targets[*]})" >&2; exit 2 ;;
  esac
done

scripts/install_missing.sh clang libclang-rt-14-dev cmake ninja-build pkg-config libvips-dev libjpeg-dev libpng-dev libgif-dev \
  qt6-base-dev libqcustomplot-dev libgtest-dev
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DVANTREL_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}"

# seeds TARGET: the folders the target's corpus starts from.
seeds() {
  case $1 in
    picture_fuzzer) echo tests/fuzz/corpus tests/fuzz/regressions ;;
    measurement_file_fuzzer) echo tests/fuzz/measurement_corpus ;;
  esac
}
# limits TARGET: libFuzzer's bounds for the target's inputs. The picture
# target decodes within a small pixel budget (picture_fuzzer.cpp), so no
# input should take a second even under the sanitizers: one past 2 s is
# listed as slow, one past 10 s is a hang, and inputs that run faster are
# picked more often. A measurement file holds no such work: 10 s is a hang.
limits() {
  case $1 in
    picture_fuzzer) echo -timeout=10 -report_slow_units=2 -entropic_scale_per_exec_time=1 -rss_limit_mb=4096 -max_len=4096 ;;
    measurement_file_fuzzer) echo -timeout=10 -rss_limit_mb=2048 -max_len=4096 ;;
  esac
}

# fuzz TARGET: runs it; prints its executions, their rate and what it found;
# false when it found a fault.
fuzz() {
  local target=$1
  local run=build-fuzz/runs/$target
  mkdir -p "$run/corpus" "$run/artifacts"
  local folder
  for folder in $(seeds "$target"); do
    find "$folder" -maxdepth 1 -type f -exec cp -n -t "$run/corpus" {} +
  done
  # Crashes, hangs, leaks and running out of memory are faults; inputs that
  # were merely slow (libFuzzer keeps those too) are only listed.
  local before slow_before
  before=$(find "$run/artifacts" -type f ! -name 'slow-unit-*' | wc -l)
  slow_before=$(find "$run/artifacts" -name 'slow-unit-*' | wc -l)
  local log=$run/fuzz.log
  # The allocator's fill and per-input leak checks would slow every run
  # down several times; leaks are the sanitizer pass's job.
  local status=0
  # shellcheck disable=SC2046  # limits are separate words
  ASAN_OPTIONS=max_malloc_fill_size=0:detect_leaks=0 \
    "build-fuzz/tests/fuzz/$target" "$run/corpus" \
    -max_total_time="$seconds" $(limits "$target") -detect_leaks=0 \
    -print_final_stats=1 -artifact_prefix="$run/artifacts/" >"$log" 2>&1 || status=$?

  local executions rate slowest found slow
  executions=$(awk '/stat::number_of_executed_units/ { print $2 }' "$log")
  rate=$(awk '/stat::average_exec_per_sec/ { print $2 }' "$log")
  slowest=$(awk '/stat::slowest_unit_time_sec/ { print $2 }' "$log")
  found=$(( $(find "$run/artifacts" -type f ! -name 'slow-unit-*' | wc -l) - before ))
  slow=$(( $(find "$run/artifacts" -name 'slow-unit-*' | wc -l) - slow_before ))
  echo "fuzzing $target: ${executions:-0} executions in ${seconds} s (${rate:-0}/s)," \
    "$found fault(s) found, $slow slow input(s) (slowest ${slowest:-?} s); log in $log"
  if ((status != 0 || found > 0)); then
    grep -E "^(==[0-9]+==ERROR|SUMMARY|$target:)" "$log" | head -20 || true
    echo "fuzzing $target found a fault; its input is in $run/artifacts"
    return 1
  fi
}

failed=0
for target in "${targets[@]}"; do
  fuzz "$target" || failed=1
done
exit "$failed"
