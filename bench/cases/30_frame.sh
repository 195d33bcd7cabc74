#!/usr/bin/env bash
# One animation frame (model step and canvas paint) for chains of 1,000,
# 10,000 and 100,000 points (see bench/run for the contract). The 10,000-point
# frame is set against the 10 ms tick it must fit well inside (at most a fifth
# of it, 2 ms); the 100,000-point chain against the 10,000-point one scaled
# linearly (a ratio of about 1 means linear growth; at most 1.1 allowed), and
# the 10,000-point chain against the 1,000-point one (at most 1.5: a short
# chain's frame is mostly the fixed cost of the paint).
set -euo pipefail
frame_ms() { value frame_ms "$(QT_QPA_PLATFORM=offscreen "$BENCH_BIN/frame_bench" "$1" "$BENCH_REPS")"; }

t1k=$(frame_ms 1000)
t10k=$(frame_ms 10000)
t100k=$(frame_ms 100000)
echo "frame times: 1k $t1k ms, 10k $t10k ms, 100k $t100k ms"

bench_row "animation frame, 1,000 points (vs the 10 ms tick)" "$t1k" 10 0.5 ms
bench_row "animation frame, 10,000 points (vs the 10 ms tick)" "$t10k" 10 0.2 ms
bench_row "animation frame, 100,000 points (vs 10 x the 10,000-point frame)" \
  "$t100k" "$(awk -v t="$t10k" 'BEGIN { print 10 * t }')" 1.1 ms
bench_row "animation frame, 10,000 points (vs 10 x the 1,000-point frame)" \
  "$t10k" "$(awk -v t="$t1k" 'BEGIN { print 10 * t }')" 1.5 ms
