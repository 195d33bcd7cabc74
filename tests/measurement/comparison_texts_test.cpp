/*
 * Builds a comparison result by hand for each case and checks the exact Russian or English
 * sentence made from it, so no chains are measured here.
 */
#include <gtest/gtest.h>

#include "measurement/comparison_texts.h"

namespace vantrel {
namespace {

struct SentenceCase {
    ComparisonVerdict verdict;
    double difference;
    bool english;
    const char* expected;
};

class ComparisonSentence : public ::testing::TestWithParam<SentenceCase> {};

TEST_P(ComparisonSentence, SaysWhichIsMoreRegularWithTheFigures)
{
    CoefficientComparison comparison;
    comparison.verdict = GetParam().verdict;
    comparison.difference = GetParam().difference;
    // A p-value exists only when a test was made, so too_few leaves it unset; 0.62 and 0.003 lie
    // on either side of the 0.05 level.
    if (GetParam().verdict != ComparisonVerdict::too_few)
        comparison.p_value = GetParam().verdict == ComparisonVerdict::no_clear_difference ? 0.62 : 0.003;
    EXPECT_EQ(comparison_sentence(comparison, GetParam().english), GetParam().expected);
}

// The difference keeps its sign when B is the more regular, and 0.001 rounds to 0.00 with no sign.
// Russian text takes a decimal comma, and its minus is the typographic character, not a hyphen.
// The 0.5 given with too_few must not appear.
INSTANTIATE_TEST_SUITE_P(
    Verdicts, ComparisonSentence,
    ::testing::Values(
        SentenceCase{ComparisonVerdict::a_more_regular, 0.254, false, "A регулярнее, чем B: разность P = +0,25 (p = 0,0030)"},
        SentenceCase{ComparisonVerdict::a_more_regular, 0.254, true, "A is more regular than B: difference in P = +0.25 (p = 0.0030)"},
        SentenceCase{ComparisonVerdict::b_more_regular, -0.31, false, "B регулярнее, чем A: разность P = −0,31 (p = 0,0030)"},
        SentenceCase{ComparisonVerdict::no_clear_difference, 0.001, true, "No clear difference: difference in P = 0.00 (p = 0.6200)"},
        SentenceCase{ComparisonVerdict::no_clear_difference, -0.05, false, "Явной разницы нет: разность P = −0,05 (p = 0,6200)"},
        SentenceCase{ComparisonVerdict::too_few, 0.5, false, "Для сравнения в каждой цепочке нужно не меньше 5 отрезков"},
        SentenceCase{ComparisonVerdict::too_few, 0.5, true, "To compare, each chain needs at least 5 segments"}));

}  // namespace
}  // namespace vantrel
