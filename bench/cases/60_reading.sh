#!/usr/bin/env bash
# What the coefficient says for a chain of 1,000 segments (see bench/run for
# the contract): the 95 % interval (from the confidence belt's table), the
# chance band, random median and p-value (from the chance table of random
# chains' quantiles) and the reading with its texts. The program works them
# out off the GUI thread, after the tick that shows the values; they are set
# against the 10 ms tick (in CPU time), and against numpy simulating 100,000
# random chains for the first chain of a length and reusing them for later
# ones, in its own process (wall-clock time, both). The program simulates
# nothing at run time, so its first and later chains cost the same.
set -euo pipefail

# numpy: Debian's python3 if it has it, else the first python3 that does.
python=""
for candidate in /usr/bin/python3 "${BENCH_PYTHON:-}" python3; do
  [[ -n $candidate ]] || continue
  if command -v "$candidate" >/dev/null && "$candidate" -c 'import numpy' 2>/dev/null; then
    python=$(command -v "$candidate")
    break
  fi
done
[[ -n $python ]] || { echo "60_reading.sh: no python3 with numpy (apt-get install python3-numpy)" >&2; exit 1; }

echo "figures, Vantrel:"; "$BENCH_BIN/reading_bench" show
echo "figures, numpy:"; "$python" "$REPO/bench/peers/numpy_reading.py" show

ours=$("$BENCH_BIN/reading_bench" times "$BENCH_REPS")
peer=$("$python" "$REPO/bench/peers/numpy_reading.py" times "$BENCH_REPS")
echo "$ours"

first=$(value reading_first_ms "$ours")
later=$(value reading_ms "$ours")
# Against the tick in the thread's CPU time: on this shared machine the wall
# clock also counts the time other programs hold the cores.
bench_row "coefficient reading, 1,000 segments, first chain of its length, CPU time (vs the 10 ms tick; runs off the GUI thread)" \
  "$(value reading_first_cpu_ms "$ours")" 10 0.2 ms
bench_row "coefficient reading, 1,000 segments, later chain of that length, CPU time (vs the 10 ms tick)" \
  "$(value reading_cpu_ms "$ours")" 10 0.5 ms
bench_row "coefficient reading, 1,000 segments, first chain of its length (vs numpy)" \
  "$first" "$(value reading_first_ms "$peer")" 0.5 ms
bench_row "coefficient reading, 1,000 segments, later chain of that length (vs numpy)" \
  "$later" "$(value reading_ms "$peer")" 0.5 ms
