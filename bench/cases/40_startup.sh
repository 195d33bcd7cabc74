#!/usr/bin/env bash
# Cold start to the first painted title page, in an X server of its own
# (Xvfb with the openbox window manager), against Debian's python3 merely
# importing numpy, PIL.Image and matplotlib.pyplot, which shows no window at
# all (see bench/run for the contract). Both are timed from the launcher's
# clock just before the process starts to the moment each is ready: ours when
# startup_bench has painted and flushed the title page (it builds the window
# exactly as the program does), the peer when its imports have returned. One
# warm-up run each, then medians of BENCH_REPS. Ours must take at most a fifth.
set -euo pipefail

startup=$BENCH_BIN/startup_bench
peer_python=/usr/bin/python3
[[ -x $startup ]] || { echo "no $startup"; exit 1; }

source "$REPO/bench/lib/x_server.sh"
trap stop_x EXIT
start_x

ours_once() {
  (cd "$REPO/data" && exec "$startup" "$EPOCHREALTIME") 2>/dev/null | awk '$1 == "startup_ms" { print $2 }'
}
peer_once() {
  local launched=$EPOCHREALTIME ready
  ready=$("$peer_python" -c 'import numpy, PIL.Image, matplotlib.pyplot, time; print(repr(time.time()))')
  awk -v a="$launched" -v b="$ready" 'BEGIN { printf "%.2f\n", 1000 * (b - a) }'
}

ours_once >/dev/null
peer_once >/dev/null
ours_times=() peer_times=()
for _ in $(seq "$BENCH_REPS"); do
  ours_times+=("$(ours_once)")
  peer_times+=("$(peer_once)")
done
echo "start-up, ours (ms): ${ours_times[*]}"
echo "start-up, python imports (ms): ${peer_times[*]}"
ours=$(printf '%s\n' "${ours_times[@]}" | median)
peer=$(printf '%s\n' "${peer_times[@]}" | median)

bench_row "cold start to the painted title page (vs python3 importing numpy, PIL, matplotlib.pyplot)" \
  "$ours" "$peer" 0.2 ms
