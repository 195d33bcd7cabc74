#!/usr/bin/env bash
# A full-resolution region of the 24-megapixel JPEG (6000x4000, see bench/run
# for the contract), as the zoomed canvas asks for one: filling a 1920x1080
# or a 3840x2160 screen at one pixel of the file to one of the screen, at the
# top, middle and bottom. Against Pillow opening, cropping and resizing the
# same (cold), or cropping and resizing the photograph it has decoded
# already (warm). Cold is the first request of the file, which decodes it
# down to the region's last row; warm is every request once the whole
# photograph is kept (pictures/photograph_region.h). The goal is 150 ms a
# region; the figure says whether ours is within it. Last, the peak memory of
# a process asking for one region at the bottom, which keeps the photograph,
# against Pillow's for the same region.
set -euo pipefail

big=$BENCH_INPUTS/big.jpg
ours=$("$BENCH_BIN/region_bench" times "$big" "$BENCH_REPS")
peer=$("$BENCH_PYTHON" "$REPO/bench/peers/pil_region.py" times "$big" "$BENCH_REPS")
echo "region_bench:"; echo "$ours"
echo "pil_region.py:"; echo "$peer"
read -r _ photo_w photo_h < <(grep '^photograph ' <<<"$ours")

goal() {  # goal MS: whether MS is within the 150 ms goal
  awk -v ms="$1" 'BEGIN { print (ms <= 150 ? "within" : "over") }'
}
row() {  # row KEY TEXT
  local ms
  ms=$(value "$1" "$ours")
  bench_row "$2 of the ${photo_w}x${photo_h} JPEG ($(goal "$ms") 150 ms)" \
    "$ms" "$(value "$1" "$peer")" 1.0 ms
}
for size in 1920x1080 3840x2160; do
  width=${size%x*}
  for position in top middle bottom; do
    row "cold_${width}_${position}" "first ${size} region, ${position},"
    row "warm_${width}_${position}" "later ${size} region, ${position},"
  done
done
row warm_zoom "later 960x540 region stretched to 1920x1080"
bench_row "peak memory of the first 1920x1080 region, bottom, of the ${photo_w}x${photo_h} JPEG (the photograph kept)" \
  "$(peak_rss_mib "$BENCH_BIN/region_bench" first "$big")" \
  "$(peak_rss_mib "$BENCH_PYTHON" "$REPO/bench/peers/pil_region.py" first "$big")" 1.0 MiB
