#!/usr/bin/env bash
# Decoding the largest picture the pixel limit allows, per format, into a
# working copy, against Pillow making the same working copy (see bench/run
# for the contract). Whatever takes over half a second would freeze the
# window on the GUI thread; the workspace decodes the pictures it is asked
# to open on a worker thread.
set -euo pipefail

folder=$BENCH_INPUTS/largest
mkdir -p "$folder"
made=$("$BENCH_BIN/decode_time_bench" make "$folder")
# Each decode takes seconds; three runs give a fair median.
reps=$((BENCH_REPS < 3 ? BENCH_REPS : 3))

declare -A label=([jpeg_baseline]="baseline JPEG" [jpeg_progressive]="progressive JPEG" [png]=PNG
                  [webp]=WebP [gif]=GIF [tiff]="TIFF (LZW)")
while read -r key file width height; do
  ours=$("$BENCH_BIN/decode_time_bench" times "$file" "$reps")
  peer=$("$BENCH_PYTHON" "$REPO/bench/peers/pil_decode.py" times "$file" "$reps")
  ms=$(value decode_ms "$ours")
  budget=$(awk -v ms="$ms" 'BEGIN { print (ms > 500 ? "over" : "within") }')
  bench_row "decode largest allowed ${label[$key]} ${width}x${height} to a working copy ($budget the 500 ms GUI budget)" \
    "$ms" "$(value decode_ms "$peer")" 1.0 ms
  rm -f "$file"  # hundreds of MB each
done <<<"$made"
