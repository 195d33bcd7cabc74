#!/usr/bin/env bash
# Whether the comparison of two measurements holds what it claims (see
# bench/run for the contract), by simulation against known truths: pairs of
# chains whose gaps come from one spread, at two scales, called different
# at 5 % in the worst of the 20 cells of bench/comparison_bench.cpp (gamma
# gaps of CV 0.3, 0.6, 1; lognormal of CV 0.3; 5 + 5 to 50 + 50 segments),
# against the 5 % the test claims (the goal allows the simulation's own
# error, 10 % of the level). 4,000 pairs per cell.
set -euo pipefail

out=$("$BENCH_BIN/comparison_bench" 4000)
echo "$out"
worst=$(value worst_false_alarm_percent "$out")
bench_row "comparison at 5 %, false alarms between chains of one spread, worst cell (vs 5 %)" \
  "$worst" 5 1.1 %
