"""numpy doing what reading_bench measures, for bench/cases/60_reading.sh.

  numpy_reading.py times REPS
      median milliseconds, for the 1,000 lengths 20 + (7919 i mod 37), of
        reading_first_ms  the coefficient 1 - variance / mean^2; 100,000
                          chains of 1,000 exponential gaps (drawn 2,000 at a
                          time), their coefficients (2 - n sum(x^2) / sum(x)^2
                          per row) sorted, the 2,500th smallest and largest
                          (the central 95 % band), the median, and the
                          two-sided p-value 2 (k + 1) / (m + 1) of the smaller
                          tail (by searchsorted)
        reading_ms        the same with the random chains' coefficients
                          already sorted, as the program keeps them per length
      The program also reads its 95 % interval from a precomputed table; the
      peer has no such step, so the comparison leans in numpy's favour.
      Imports and the generator's construction are done before timing.
  numpy_reading.py show
      the figures, for comparing with `reading_bench show` (the random
      numbers differ, so the band agrees only to within its Monte Carlo
      spread, about 0.002)
"""

import sys

import numpy as np

from timing import median_ms

SEGMENTS = 1000
CHAINS = 100000
BATCH = 2000
LENGTHS = np.array([20 + (7919 * i) % 37 for i in range(SEGMENTS)], dtype=np.float64)


def coefficients(rows):
    sums = rows.sum(axis=1)
    squares = (rows * rows).sum(axis=1)
    return 2.0 - rows.shape[1] * squares / (sums * sums)


def central(sorted_values, tail_per_mille):
    m = len(sorted_values)
    k = min(m, max(1, -(-m * tail_per_mille // 1000)))
    return sorted_values[k - 1], sorted_values[m - k]


def random_chains(rng):
    parts = [coefficients(rng.standard_exponential((BATCH, SEGMENTS))) for _ in range(CHAINS // BATCH)]
    return np.sort(np.concatenate(parts))


def figures(rng, chains):
    coef = 1.0 - LENGTHS.var() / LENGTHS.mean() ** 2
    band = central(chains, 25)
    median = np.median(chains)
    m = len(chains)
    at_least = m - np.searchsorted(chains, coef, side="left")
    at_most = np.searchsorted(chains, coef, side="right")
    p_value = min(1.0, 2.0 * (min(at_least, at_most) + 1) / (m + 1))
    return coef, band, median, p_value


def main(argv):
    rng = np.random.default_rng(2024)
    if len(argv) == 3 and argv[1] == "times":
        reps = max(1, int(argv[2]))
        first = median_ms(reps, lambda: figures(rng, random_chains(rng)))
        kept = random_chains(rng)
        later = median_ms(reps, lambda: figures(rng, kept))
        print(f"reading_first_ms {first:.3f}")
        print(f"reading_ms {later:.3f}")
        return 0
    if len(argv) == 2 and argv[1] == "show":
        coef, band, median, p_value = figures(rng, random_chains(rng))
        print(f"coefficient: {coef:.4f}")
        print(f"2.5th to 97.5th percentile of random chains: [{band[0]:.4f}, {band[1]:.4f}]")
        print(f"median of random chains: {median:.4f}")
        print(f"p-value: {p_value:.4f}")
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
