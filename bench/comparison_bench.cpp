// Whether the comparison of two chains says what it claims, checked by
// simulation against known truths, for bench/cases/66_comparison.sh.
//
//   comparison_bench [PAIRS]   (default 2,000 pairs per cell)
//
// False alarms: pairs of chains whose gaps come from one family and spread
// (the second chain's lengths multiplied by 3.7, as a photograph taken
// closer would give them); the share the test calls different at 5 %, for
// gamma gaps of CV 0.3, 0.6 and 1 and lognormal gaps of CV 0.3, and chain
// sizes 5 + 5, 10 + 10, 10 + 30, 20 + 20 and 50 + 50 segments. Then how
// often it finds a true difference (gamma CV 0.3 against 0.6, 0.2 against
// 0.4). Key lines for the case script:
//   worst_false_alarm_percent X   the largest share of false alarms of any cell
//   mean_false_alarm_percent X    their mean over all cells

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "measurement/coefficient_comparison.h"
#include "measurement/gap_draws.h"
#include "measurement/seeded_random.h"

namespace {

using vantrel::GapDraws;
using vantrel::GapFamily;

struct Family {
    const char* name;
    GapFamily family;
    double cv;
};

constexpr Family kFamilies[] = {
    {"gamma", GapFamily::gamma, 0.3},
    {"gamma", GapFamily::gamma, 0.6},
    {"gamma", GapFamily::gamma, 1.0},
    {"lognormal", GapFamily::lognormal, 0.3},
};
constexpr std::pair<int, int> kSizes[] = {{5, 5}, {10, 10}, {10, 30}, {20, 20}, {50, 50}};
constexpr double kOtherScale = 3.7;

std::vector<double> chain(GapDraws& draws, int n, double scale)
{
    std::vector<double> gaps(static_cast<std::size_t>(n));
    draws.fill(gaps.data(), gaps.size());
    for (double& gap : gaps)
        gap *= scale;
    return gaps;
}

std::uint64_t cell_seed(std::uint64_t kind, const std::pair<int, int>& sizes, double cv)
{
    return vantrel::mix64(kind ^ (std::uint64_t(sizes.first) << 40) ^ (std::uint64_t(sizes.second) << 20) ^
                          static_cast<std::uint64_t>(cv * 1000));
}

}  // namespace

int main(int argc, char** argv)
{
    const int pairs = argc > 1 ? std::max(100, std::atoi(argv[1])) : 2000;

    std::printf("False alarms of the comparison at 5 %% (both chains from one spread, the second "
                "%.1f times larger), %d pairs per cell:\n\n| gaps | CV |",
                kOtherScale, pairs);
    for (const auto& [a, b] : kSizes)
        std::printf(" %d + %d |", a, b);
    std::printf("\n|---|---|");
    for (std::size_t i = 0; i < std::size(kSizes); ++i)
        std::printf("---|");
    std::printf("\n");
    double worst = 0.0, sum = 0.0;
    int cells = 0;
    for (const Family& f : kFamilies) {
        std::printf("| %s | %.1f |", f.name, f.cv);
        for (const auto& sizes : kSizes) {
            const std::uint64_t seed = cell_seed(0x46616c7365ULL ^ (f.family == GapFamily::lognormal ? 1 : 0), sizes, f.cv);
            GapDraws draws(f.family, f.cv, seed);
            int alarms = 0;
            for (int pair = 0; pair < pairs; ++pair) {
                const std::vector<double> a = chain(draws, sizes.first, 1.0);
                const std::vector<double> b = chain(draws, sizes.second, kOtherScale);
                const auto found = vantrel::compare_coefficients(a, b, vantrel::mix64(seed + pair),
                                                                 vantrel::comparison_deals(a.size(), b.size()));
                alarms += found.verdict != vantrel::ComparisonVerdict::no_clear_difference;
            }
            const double percent = 100.0 * alarms / pairs;
            worst = std::max(worst, percent);
            sum += percent;
            ++cells;
            std::printf(" %.2f %% |", percent);
        }
        std::printf("\n");
    }

    std::printf("\nHow often a true difference is found (gamma gaps; A the more regular), %d pairs per cell:\n\n"
                "| CV of A | CV of B | true P(A) - P(B) |", pairs);
    for (const auto& [a, b] : kSizes)
        std::printf(" %d + %d |", a, b);
    std::printf("\n|---|---|---|");
    for (std::size_t i = 0; i < std::size(kSizes); ++i)
        std::printf("---|");
    std::printf("\n");
    for (const auto& [cv_a, cv_b] : {std::pair{0.3, 0.6}, std::pair{0.2, 0.4}}) {
        std::printf("| %.1f | %.1f | %.2f |", cv_a, cv_b, cv_b * cv_b - cv_a * cv_a);
        for (const auto& sizes : kSizes) {
            GapDraws draws_a(GapFamily::gamma, cv_a, cell_seed(0x506f776572ULL, sizes, cv_a));
            GapDraws draws_b(GapFamily::gamma, cv_b, cell_seed(0x506f776572ULL + 1, sizes, cv_b));
            int found_right = 0;
            for (int pair = 0; pair < pairs; ++pair) {
                const std::vector<double> a = chain(draws_a, sizes.first, 1.0);
                const std::vector<double> b = chain(draws_b, sizes.second, kOtherScale);
                found_right += vantrel::compare_coefficients(a, b).verdict ==
                               vantrel::ComparisonVerdict::a_more_regular;
            }
            std::printf(" %.1f %% |", 100.0 * found_right / pairs);
        }
        std::printf("\n");
    }
    std::printf("\nworst_false_alarm_percent %.2f\nmean_false_alarm_percent %.2f\n", worst, sum / cells);
    return 0;
}
