#!/usr/bin/env bash
# Picture decoding and stretching against Pillow (see bench/run for the contract).
#   a) 6000x4000 JPEG to working copy, stretched to 1600x900,
#      vs Image.open + resize LANCZOS + tobytes
#   b) working copy re-stretched to 1920x1080, vs Pillow resizing a picture of
#      the working copy's size already in memory
#   c) peak memory of a process doing (a) once
set -euo pipefail

big=$BENCH_INPUTS/big.jpg
ours=$("$BENCH_BIN/picture_bench" times "$big" "$BENCH_REPS")
read -r _ work_w work_h < <(grep '^working_copy ' <<<"$ours")
peer=$("$BENCH_PYTHON" "$REPO/bench/peers/pil_resize.py" times "$big" "$BENCH_REPS" "$work_w" "$work_h")

bench_row "load 6000x4000 JPEG, stretch to 1600x900" \
  "$(value load_ms "$ours")" "$(value load_ms "$peer")" 0.333 ms
bench_row "re-stretch ${work_w}x${work_h} working copy to 1920x1080" \
  "$(value restretch_ms "$ours")" "$(value restretch_ms "$peer")" 0.333 ms
bench_row "peak memory loading the 6000x4000 JPEG" \
  "$(peak_rss_mib "$BENCH_BIN/picture_bench" load "$big")" \
  "$(peak_rss_mib "$BENCH_PYTHON" "$REPO/bench/peers/pil_resize.py" load "$big")" 0.5 MiB
