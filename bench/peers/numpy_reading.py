"""numpy doing what reading_bench measures, for bench/cases/60_reading.sh.

  numpy_reading.py times REPS
      median milliseconds, for the 1,000 lengths 20 + (7919 i mod 37), of
        reading_first_ms  the coefficient 1 - variance / mean^2; 2,000
                          resamples of the lengths with replacement, their
                          coefficients (2 - n sum(x^2) / sum(x)^2 per row)
                          and the 50th smallest and largest of them (the 95 %
                          interval); 2,000 chains of 1,000 exponential gaps,
                          their coefficients sorted, the 100th smallest and
                          largest (the 5 % to 95 % band) and the share at
                          least the chain's (the p-value, by searchsorted)
        reading_ms        the same with the random chains' coefficients
                          already sorted, as the program keeps them per length
      Imports and the generator's construction are done before timing.
  numpy_reading.py show
      the figures, for comparing with `reading_bench show` (the random
      numbers differ, so the interval and band agree only to within their
      Monte Carlo spread, about 0.01)
"""

import sys

import numpy as np

from timing import median_ms

SEGMENTS = 1000
RESAMPLES = 2000
CHAINS = 2000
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
    return np.sort(coefficients(rng.standard_exponential((CHAINS, SEGMENTS))))


def figures(rng, chains):
    coef = 1.0 - LENGTHS.var() / LENGTHS.mean() ** 2
    resampled = np.sort(coefficients(LENGTHS[rng.integers(0, SEGMENTS, size=(RESAMPLES, SEGMENTS))]))
    resampled = resampled[~np.isnan(resampled)]
    interval = central(resampled, 25)
    band = central(chains, 50)
    p_value = (len(chains) - np.searchsorted(chains, coef, side="left")) / len(chains)
    return coef, interval, band, p_value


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
        coef, interval, band, p_value = figures(rng, random_chains(rng))
        print(f"coefficient: {coef:.4f}")
        print(f"95 % interval: [{interval[0]:.4f}, {interval[1]:.4f}]")
        print(f"5th to 95th percentile of random chains: [{band[0]:.4f}, {band[1]:.4f}]")
        print(f"p-value: {p_value:.4f}")
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
