#!/usr/bin/env bash
# Whether the figures shown to a student hold what they claim (see bench/run
# for the contract), by simulation against known truths: the share of "95 %"
# intervals that miss the true coefficient, in the worst of the 20 cells of
# bench/coverage_bench.cpp (gamma gaps of CV 0.1, 0.3, 0.6, 1; lognormal of
# CV 0.3; 5, 10, 20 and 50 segments), against the 7 % a 93 % coverage
# allows; and the false alarms of the 5 % test under random placement, in
# the worst of 10 chain lengths, against 5 % (the goal allows the simulation's
# own error, 10 % of the level), and the random chains the chance band
# leaves out, against the 5 % it claims (the same allowance). 10,000 chains
# per cell, 50,000 per length for the test and the band.
set -euo pipefail

out=$("$BENCH_BIN/coverage_bench" 10000)
echo "$out"
coverage=$(value worst_coverage_percent "$out")
gap=$(value worst_false_alarm_gap "$out")
bench_row "95 % interval, misses in the worst cell (vs the 7 % allowed)" \
  "$(awk -v c="$coverage" 'BEGIN { printf "%.2f", 100 - c }')" 7 1.0 %
bench_row "5 % test, false alarms under random placement, worst length (vs 5 %)" \
  "$(awk -v g="$gap" 'BEGIN { printf "%.2f", 5 + g }')" 5 1.1 %
band_gap=$(value worst_band_gap "$out")
bench_row "chance band, random chains outside it, worst length (vs 5 %)" \
  "$(awk -v g="$band_gap" 'BEGIN { printf "%.2f", 5 + g }')" 5 1.1 %
