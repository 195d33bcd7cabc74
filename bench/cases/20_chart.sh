#!/usr/bin/env bash
# The length histogram against matplotlib (see bench/run for the contract).
#   Planning, filling and rendering the 1536x150 chart of the fourteen example
#   lengths into an image, vs matplotlib's Agg backend making a new figure of
#   that size with the same histogram, ticks, title and tight layout and
#   drawing it. Both timed inside their own process, start-up and imports
#   excluded.
set -euo pipefail

# matplotlib: the given python if it has it, else the first python3 that does.
python=""
for candidate in "${BENCH_PYTHON:-}" python3 /usr/bin/python3; do
  [[ -n $candidate ]] || continue
  if command -v "$candidate" >/dev/null && "$candidate" -c 'import matplotlib' 2>/dev/null; then
    python=$(command -v "$candidate")
    break
  fi
done
[[ -n $python ]] || { echo "20_chart.sh: no python3 with matplotlib (apt-get install python3-matplotlib)" >&2; exit 1; }

ours=$(QT_QPA_PLATFORM=offscreen "$BENCH_BIN/chart_bench" times "$BENCH_REPS")
peer=$(MPLBACKEND=Agg "$python" "$REPO/bench/peers/mpl_chart.py" times "$BENCH_REPS")

bench_row "length histogram, 14 lengths, 1536x150: plan, fill, render" \
  "$(value chart_ms "$ours")" "$(value chart_ms "$peer")" 0.1 ms
