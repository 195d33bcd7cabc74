// Whether the figures the program shows a student hold what they claim,
// checked by simulation against known truths, for bench/cases/65_coverage.sh.
//
//   coverage_bench [CHAINS]   (default 2,000 chains per cell)
//
// Coverage: chains of n gaps drawn from a family of known spread (true
// coefficient 1 - CV^2); the share whose 95 % interval holds the truth, for
// gamma gaps of CV 0.1, 0.3, 0.6 and 1 and lognormal gaps of CV 0.3, at
// n = 5, 10, 20, 50. False alarms: chains of features placed at random
// (exponential gaps); the share given "more regular" or "more clustered",
// and the share the chance band holds, for n = 3, 5, 10, 14, 20, 40, 50 (rows
// of the chance table), 70 and 300 (between its rows) and 3000 (past its
// last). Prints a Markdown table of each, then key lines for the case script:
//   worst_coverage_percent X     the smallest coverage of any cell
//   worst_false_alarm_gap X      the largest |false alarms - 5 %| in points
//   worst_band_gap X             the largest |band's share - 95 %| in points
// Then the theory booklet's two tables as the program gives them: random
// chains' median P for n = 3 ... 50, and chains of features with a minimum
// gap. The seeds differ from those the belt and the chance table were
// simulated with.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "measurement/coefficient_reading.h"
#include "measurement/gap_draws.h"
#include "measurement/seeded_random.h"

namespace {

using vantrel::GapFamily;

struct Family {
    const char* name;
    GapFamily family;
    double cv;
};

constexpr Family kFamilies[] = {
    {"gamma", GapFamily::gamma, 0.1},     {"gamma", GapFamily::gamma, 0.3},
    {"gamma", GapFamily::gamma, 0.6},     {"gamma", GapFamily::gamma, 1.0},
    {"lognormal", GapFamily::lognormal, 0.3},
};
constexpr int kCoverageSegments[] = {5, 10, 20, 50};
constexpr int kAlarmSegments[] = {3, 5, 10, 14, 20, 40, 50, 70, 300, 3000};

std::vector<double> gaps(vantrel::GapDraws& draws, int n)
{
    std::vector<double> drawn(static_cast<std::size_t>(n));
    draws.fill(drawn.data(), drawn.size());
    return drawn;
}

}  // namespace

int main(int argc, char** argv)
{
    const int chains = argc > 1 ? std::max(100, std::atoi(argv[1])) : 2000;

    std::printf("Coverage of the 95 %% interval, %d chains per cell:\n\n| gaps | CV |", chains);
    for (int n : kCoverageSegments)
        std::printf(" n = %d |", n);
    std::printf("\n|---|---|");
    for (int n [[maybe_unused]] : kCoverageSegments)
        std::printf("---|");
    std::printf("\n");
    double worst_coverage = 100.0;
    for (const Family& f : kFamilies) {
        std::printf("| %s | %.1f |", f.name, f.cv);
        const double truth = 1.0 - f.cv * f.cv;
        for (int n : kCoverageSegments) {
            vantrel::GapDraws draws(f.family, f.cv,
                                    vantrel::mix64(0x436f76657261676eULL ^ (n * 131) ^
                                                   static_cast<std::uint64_t>(f.cv * 1000) ^
                                                   (f.family == GapFamily::lognormal ? 1u << 30 : 0u)));
            int held = 0;
            for (int c = 0; c < chains; ++c) {
                const vantrel::CoefficientFigures figures = vantrel::coefficient_figures(gaps(draws, n));
                if (figures.interval && figures.interval->low <= truth && truth <= figures.interval->high)
                    ++held;
            }
            const double percent = 100.0 * held / chains;
            worst_coverage = std::min(worst_coverage, percent);
            std::printf(" %.1f %% |", percent);
        }
        std::printf("\n");
    }

    std::printf("\nFalse alarms under random placement (a verdict other than random), %d chains "
                "per n, and the share inside the chance band:\n\n"
                "| n | regular | clustered | all | in the band |\n|---|---|---|---|---|\n", chains * 5);
    double worst_gap = 0.0, worst_band_gap = 0.0;
    for (int n : kAlarmSegments) {
        vantrel::GapDraws draws(GapFamily::gamma, 1.0, vantrel::mix64(0x416c61726d730000ULL ^ n));
        int regular = 0, clustered = 0, in_band = 0;
        for (int c = 0; c < chains * 5; ++c) {
            const vantrel::CoefficientFigures figures = vantrel::coefficient_figures(gaps(draws, n));
            in_band += figures.chance_band->low <= figures.coef && figures.coef <= figures.chance_band->high;
            switch (figures.verdict) {
            case vantrel::Verdict::regular:
            case vantrel::Verdict::regular_strong: ++regular; break;
            case vantrel::Verdict::clustered: ++clustered; break;
            default: break;
            }
        }
        const double total = chains * 5.0;
        const double all = 100.0 * (regular + clustered) / total;
        const double band = 100.0 * in_band / total;
        worst_gap = std::max(worst_gap, std::fabs(all - 5.0));
        worst_band_gap = std::max(worst_band_gap, std::fabs(band - 95.0));
        std::printf("| %d | %.2f %% | %.2f %% | %.2f %% | %.2f %% |\n", n, 100.0 * regular / total,
                    100.0 * clustered / total, all, band);
    }
    // The theory booklet's tables, as the program gives them: where
    // random chains fall, and how features with a minimum gap between them
    // read (gap = d + (1 - d) x exponential, mean 1).
    std::printf("\nRandom chains' median P, the scale's mark (booklet: 0.59 0.44 0.28 0.22 0.17 0.08):\n\n"
                "| n | 3 | 5 | 10 | 14 | 20 | 50 |\n|---|---|---|---|---|---|---|\n| median |");
    for (std::size_t n : {3u, 5u, 10u, 14u, 20u, 50u})
        std::printf(" %.4f |", vantrel::ChanceDistribution(n).median());
    std::printf("\n\nFeatures with a minimum gap d, 20 segments, %d chains (booklet: median 0.17 0.54 0.80, "
                "regular 2.5 %% 37 %% 94 %%):\n\n| d | median P | read as regular |\n|---|---|---|\n",
                chains * 5);
    for (double d : {0.0, 0.25, 0.5}) {
        vantrel::SeededRandom random(vantrel::mix64(0x4d696e476170ULL ^ static_cast<std::uint64_t>(d * 100)));
        std::vector<double> coefficients;
        int regular = 0;
        for (int c = 0; c < chains * 5; ++c) {
            std::vector<double> drawn(20);
            for (double& gap : drawn)
                gap = d + (1.0 - d) * random.exponential();
            const vantrel::CoefficientFigures figures = vantrel::coefficient_figures(drawn);
            coefficients.push_back(figures.coef);
            regular += figures.verdict == vantrel::Verdict::regular ||
                       figures.verdict == vantrel::Verdict::regular_strong;
        }
        std::sort(coefficients.begin(), coefficients.end());
        std::printf("| %.2f | %.4f | %.1f %% |\n", d, vantrel::sorted_median(coefficients),
                    100.0 * regular / (chains * 5));
    }
    std::printf("\nworst_coverage_percent %.2f\nworst_false_alarm_gap %.2f\nworst_band_gap %.2f\n",
                worst_coverage, worst_gap, worst_band_gap);
    return 0;
}
