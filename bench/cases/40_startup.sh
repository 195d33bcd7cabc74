#!/usr/bin/env bash
# Cold start to the first painted title page, in an X server of its own
# (Xvfb with the openbox window manager), against Debian's python3 merely
# importing numpy, PIL.Image and matplotlib.pyplot, which shows no window at
# all (see bench/run for the contract). Both are timed from the launcher's
# clock just before the process starts to the moment each is ready: ours when
# startup_bench has painted and flushed the title page (it builds the window
# exactly as the program does), the peer when its imports have returned. One
# warm-up run each, then medians of BENCH_REPS. Ours must take at most a fifth.
# The log also gives the floor under it: bare_window_bench, a Qt Widgets
# window of a heading and five buttons with nothing of ours, timed the same
# way in the same rounds.
set -euo pipefail

startup=$BENCH_BIN/startup_bench
bare=$BENCH_BIN/bare_window_bench
peer_python=/usr/bin/python3
[[ -x $startup ]] || { echo "no $startup"; exit 1; }
[[ -x $bare ]] || { echo "no $bare"; exit 1; }

source "$REPO/bench/lib/x_server.sh"
trap stop_x EXIT
start_x

first_paint_once() {
  (cd "$REPO/data" && exec "$1" "$EPOCHREALTIME") 2>/dev/null | awk '$1 == "startup_ms" { print $2 }'
}
ours_once() { first_paint_once "$startup"; }
bare_once() { first_paint_once "$bare"; }
peer_once() {
  local launched=$EPOCHREALTIME ready
  ready=$("$peer_python" -c 'import numpy, PIL.Image, matplotlib.pyplot, time; print(repr(time.time()))')
  awk -v a="$launched" -v b="$ready" 'BEGIN { printf "%.2f\n", 1000 * (b - a) }'
}

ours_once >/dev/null
bare_once >/dev/null
peer_once >/dev/null
ours_times=() bare_times=() peer_times=()
# Ours and the bare window take turns going first: a run right after
# another window's goes a little slower while the X server and the window
# manager tidy up after it.
for round in $(seq "$BENCH_REPS"); do
  if (( round % 2 )); then
    ours_times+=("$(ours_once)")
    bare_times+=("$(bare_once)")
  else
    bare_times+=("$(bare_once)")
    ours_times+=("$(ours_once)")
  fi
  peer_times+=("$(peer_once)")
done
echo "start-up, ours (ms): ${ours_times[*]}"
echo "start-up, bare Qt window (ms): ${bare_times[*]}"
echo "start-up, python imports (ms): ${peer_times[*]}"
ours=$(printf '%s\n' "${ours_times[@]}" | median)
bare=$(printf '%s\n' "${bare_times[@]}" | median)
peer=$(printf '%s\n' "${peer_times[@]}" | median)
awk -v o="$ours" -v b="$bare" -v p="$peer" 'BEGIN {
  printf "start-up floor: bare Qt window %.2f ms = %.3f of the python imports; ours = %.3f of the bare window\n", b, b / p, o / b }'

bench_row "cold start to the painted title page (vs python3 importing numpy, PIL, matplotlib.pyplot)" \
  "$ours" "$peer" 0.2 ms
