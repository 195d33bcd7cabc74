// Timing of what the coefficient says (interval, chance band, p-value and
// reading), for bench/cases/60_reading.sh.
//
//   reading_bench times REPS   median milliseconds, for a chain of 1,000
//                              segments, of:
//                                reading_first_ms   the first chain of that
//                                                   length: the interval
//                                                   from the belt, the chance
//                                                   band, median and test from
//                                                   the chance table, and the
//                                                   texts
//                                reading_ms         a later chain of that
//                                                   length (nothing is kept
//                                                   between chains: the same)
//                                belt_ms            the interval alone
//                                chance_ms          the chance table's
//                                                   distribution alone
//                              and the first two in the thread's CPU time
//                              (reading_first_cpu_ms, reading_cpu_ms), which
//                              other work on a shared machine does not lengthen
//   reading_bench show         the figures, for comparing with the peer
//
// The lengths are 20 + (7919 i mod 37) for i = 0 ... 999 (bench/peers/numpy_reading.py
// uses the same).

#include "measurement/coefficient_belt.h"
#include "measurement/coefficient_reading.h"
#include "measurement/reading_texts.h"
#include "bench/median_timer.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kSegments = 1000;

std::vector<double> chain_lengths()
{
    std::vector<double> lengths;
    for (std::size_t i = 0; i < kSegments; ++i)
        lengths.push_back(20.0 + static_cast<double>((7919 * i) % 37));
    return lengths;
}

volatile double sink = 0.0;

void reading_once(const std::vector<double>& lengths)
{
    const vantrel::CoefficientFigures figures = vantrel::coefficient_figures(lengths);
    const vantrel::ReadingDisplay display = vantrel::reading_display(figures);
    sink = sink + figures.coef + static_cast<double>(display.english.accessible_description.size());
}

double thread_cpu_ms()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Median CPU time of the calling thread over `reps` runs after a warm-up, in ms.
double median_cpu_ms(int reps, const std::function<void()>& run)
{
    run();
    std::vector<double> ms;
    for (int i = 0; i < reps; ++i) {
        const double start = thread_cpu_ms();
        run();
        ms.push_back(thread_cpu_ms() - start);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    using vantrel::bench::median_ms;
    const std::string mode = argc > 1 ? argv[1] : "";
    const std::vector<double> lengths = chain_lengths();

    if (mode == "times" && argc == 3) {
        const int reps = std::max(1, std::atoi(argv[2]));
        const auto first_chain = [&] { reading_once(lengths); };
        const auto later_chain = [&] { reading_once(lengths); };
        const double first = median_ms(reps, first_chain);
        const double later = median_ms(reps, later_chain);
        const double belt = median_ms(reps, [&] {
            sink = sink + vantrel::belt_interval(0.9, kSegments).low;
        });
        const double chance = median_ms(reps, [&] {
            const vantrel::ChanceDistribution random_chains(kSegments);
            sink = sink + random_chains.band().low;
        });
        const double first_cpu = median_cpu_ms(reps, first_chain);
        const double later_cpu = median_cpu_ms(reps, later_chain);
        std::printf("reading_first_ms %.3f\nreading_ms %.3f\nbelt_ms %.3f\nchance_ms %.3f\n"
                    "reading_first_cpu_ms %.3f\nreading_cpu_ms %.3f\n",
                    first, later, belt, chance, first_cpu, later_cpu);
        return 0;
    }
    if (mode == "show" && argc == 2) {
        const vantrel::CoefficientFigures figures = vantrel::coefficient_figures(lengths);
        std::printf("coefficient: %.4f\n", figures.coef);
        for (const vantrel::ReadingRow& row : vantrel::reading_rows(figures, true))
            std::printf("%s: %s\n", row.label.c_str(), row.value.c_str());
        return 0;
    }
    std::fprintf(stderr, "usage: reading_bench times REPS | reading_bench show\n");
    return 2;
}
