"""Timing shared by the peer programs."""

import statistics
import time


def median_ms(reps, run):
    """Median of `reps` timed runs after one untimed warm-up run."""
    run()
    times = []
    for _ in range(reps):
        start = time.perf_counter()
        run()
        times.append((time.perf_counter() - start) * 1000.0)
    return statistics.median(times)
