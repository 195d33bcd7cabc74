// The report's rows: the figures as cells, the reading in one word, and a
// file's text taken all the way to its row or its failure line.

#include "measurement/measurement_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <regex>
#include <string>

namespace vantrel {
namespace {

struct WordCase {
    Verdict verdict;
    const char* word;
};

class ReadingWord : public ::testing::TestWithParam<WordCase> {};

TEST_P(ReadingWord, NamesTheVerdict)
{
    EXPECT_EQ(reading_word(GetParam().verdict), GetParam().word);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadingWord,
                         ::testing::Values(WordCase{Verdict::none, ""},
                                           WordCase{Verdict::too_few, "too-few"},
                                           WordCase{Verdict::regular_strong, "regular"},
                                           WordCase{Verdict::regular, "regular"},
                                           WordCase{Verdict::random_like, "random"},
                                           WordCase{Verdict::clustered, "clustered"}));

CoefficientFigures figures_of(std::size_t segments, double coef, std::optional<Range> interval,
                              std::optional<double> p_value, Verdict verdict)
{
    CoefficientFigures figures;
    figures.segments = segments;
    figures.coef = coef;
    figures.interval = interval;
    figures.p_value = p_value;
    figures.verdict = verdict;
    return figures;
}

struct RowCase {
    std::string name;
    std::string file;
    CoefficientFigures figures;
    std::string row;
};

void PrintTo(const RowCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReportRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(ReportRow, GivesEveryFigureWithFourDecimals)
{
    EXPECT_EQ(report_row(GetParam().file, GetParam().figures), GetParam().row);
}

TEST_P(ReportRow, HasTheHeadersColumns)
{
    const std::string row = report_row(GetParam().file, GetParam().figures);
    const std::string header = report_header();
    EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), std::count(header.begin(), header.end(), '\t'));
    EXPECT_EQ(std::count(row.begin(), row.end(), '\n'), 1);
    EXPECT_TRUE(row.ends_with('\n'));
}

const RowCase kRowCases[] = {
    {"TooFewWithoutInterval", "chain.csv", figures_of(3, 5.0 / 6.0, {}, 0.25, Verdict::too_few),
     "chain.csv\t3\t0.8333\t\t\t0.2500\ttoo-few\n"},
    {"IntervalAndNegatives", "a/b.csv",
     figures_of(12, -0.21, Range{-0.46514, 0.99996}, 0.9731, Verdict::clustered),
     "a/b.csv\t12\t-0.2100\t-0.4651\t1.0000\t0.9731\tclustered\n"},
    {"NoPValue", "x.csv", figures_of(6, 0.5, Range{0.25, 0.75}, {}, Verdict::random_like),
     "x.csv\t6\t0.5000\t0.2500\t0.7500\t\trandom\n"},
    {"StrongRegular", "x.csv", figures_of(30, 0.99, Range{0.98, 1.0}, 0.0, Verdict::regular_strong),
     "x.csv\t30\t0.9900\t0.9800\t1.0000\t0.0000\tregular\n"},
    {"NoMinusZero", "x.csv", figures_of(5, -0.00001, Range{-0.00004, 0.00004}, 0.5, Verdict::random_like),
     "x.csv\t5\t0.0000\t0.0000\t0.0000\t0.5000\trandom\n"},
    {"FileNameAsGiven", "../Мои замеры/цепочка, 1.csv", figures_of(2, 1.0, {}, 0.0, Verdict::too_few),
     "../Мои замеры/цепочка, 1.csv\t2\t1.0000\t\t\t0.0000\ttoo-few\n"},
    {"TabsAndLineBreaksInTheNameAreSpaces", "a\tb\r\nc.csv",
     figures_of(2, 1.0, {}, 0.0, Verdict::too_few), "a b  c.csv\t2\t1.0000\t\t\t0.0000\ttoo-few\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReportRow, ::testing::ValuesIn(kRowCases),
                         [](const auto& info) { return info.param.name; });

TEST(ReportFailure, IsOneLineNamingTheFileAndTheReason)
{
    EXPECT_EQ(report_failure("dir/a.csv", "no such file"), "vantrel: dir/a.csv: no such file\n");
    EXPECT_EQ(report_failure("a\nb.csv", "line 2: x is not a number: \"1\r\n2\""),
              "vantrel: a b.csv: line 2: x is not a number: \"1  2\"\n");
}

const std::string kHeader = "x in the photograph (px),y in the photograph (px)\n";

struct LineCase {
    std::string name;
    std::string text;
    std::string row;      // a regular expression for the row, or empty
    std::string failure;  // the failure line, or empty
};

void PrintTo(const LineCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReportLineOfText : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReportLineOfText, IsARowOrAFailure)
{
    const ReportLine line = report_line("m.csv", GetParam().text);
    EXPECT_EQ(line.failure, GetParam().failure);
    if (GetParam().row.empty())
        EXPECT_EQ(line.row, "");
    else
        EXPECT_TRUE(std::regex_match(line.row, std::regex(GetParam().row))) << line.row;
}

// The interval and the p-value are whatever the coefficient's reading makes
// of the lengths; here they need only be figures where they exist. Lengths
// 10, 20, 30: mean 20, variance 200/3, P = 1 - 1/6, which three random
// gaps often reach: a test, but no interval below five segments.
const LineCase kLineCases[] = {
    {"KnownChainAlongALine", kHeader + "0,0\n10,0\n30,0\n60,0\n",
     R"(m\.csv\t3\t0\.8333\t\t\t[01]\.\d{4}\trandom\n)", ""},
    {"SameChainTurnedAndMoved", kHeader + "100,100\n106,108\n118,124\n136,148\n",
     R"(m\.csv\t3\t0\.8333\t\t\t[01]\.\d{4}\trandom\n)", ""},
    // Lengths 5, 5, 10: mean 20/3, variance 50/9, P = 1 - 1/8.
    {"Diagonals", kHeader + "0,0\n3,4\n6,8\n0,0\n", R"(m\.csv\t3\t0\.8750\t\t\t[01]\.\d{4}\trandom\n)", ""},
    // Two segments: too few for a test, so no p-value either.
    {"TwoSegments", kHeader + "0,0\n10,0\n30,0\n", R"(m\.csv\t2\t0\.8889\t\t\t\ttoo-few\n)", ""},
    // From five segments on there is an interval; equal lengths are as
    // regular as a chain can be.
    {"EvenChainOfFiveSegments", kHeader + "0,0\n10,0\n20,0\n30,0\n40,0\n50,0\n",
     R"(m\.csv\t5\t1\.0000\t-?\d\.\d{4}\t-?\d\.\d{4}\t[01]\.\d{4}\tregular\n)", ""},
    {"UnreadableText", kHeader + "0,0\nten,0\n", "", "vantrel: m.csv: line 3: x is not a number: \"ten\"\n"},
    {"OnePlace", kHeader + "3,3\n3,3\n", "", "vantrel: m.csv: all points are at one place, so P is undefined\n"},
    {"LengthBeyondADouble", kHeader + "-1.7e308,0\n1.7e308,0\n0,0\n", "",
     "vantrel: m.csv: P is undefined: the lengths are too large or too small to compute\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReportLineOfText, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vantrel
