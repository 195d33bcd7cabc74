#!/usr/bin/env bash
# A pan step and a zoom step of a zoomed 3840 x 2160 canvas with a 100-point
# chain (see bench/run for the contract): each repaint against today's frame
# of the whole fitted view in the same run (no slower), and against the 8 ms
# it must stay within.
set -euo pipefail
out=$(QT_QPA_PLATFORM=offscreen "$BENCH_BIN/zoom_frame_bench" "$BENCH_REPS")
fitted=$(value fitted_ms "$out")
pan=$(value pan_ms "$out")
zoom=$(value zoom_ms "$out")
echo "zoomed canvas 3840x2160, 100 points: fitted frame $fitted ms, pan step $pan ms, zoom step $zoom ms"

bench_row "pan step repaint, 3840x2160, 100 points (vs the fitted-view frame)" "$pan" "$fitted" 1 ms
bench_row "zoom step repaint, 3840x2160, 100 points (vs the fitted-view frame)" "$zoom" "$fitted" 1 ms
bench_row "pan step repaint, 3840x2160, 100 points (vs 8 ms)" "$pan" 8 1 ms
bench_row "zoom step repaint, 3840x2160, 100 points (vs 8 ms)" "$zoom" 8 1 ms
