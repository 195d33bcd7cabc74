/*
 * Checks the words and numbers that present a coefficient's reading in Russian and English. The
 * same CoefficientFigures feed two kinds of output: rows for copied and saved results, with four
 * decimals, a decimal point and a plain hyphen, and texts for the display, with two decimals, a
 * true minus sign and a comma in Russian. The tables cover the verdict sentences and the number
 * format on their own; the later tests build on regular_figures() and change single fields to
 * reach the special cases. A figure that doesn't exist becomes a dash in a row, while the texts
 * are left empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "measurement/reading_texts.h"

namespace vantrel {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// The Russian row needs its own column because its threshold is written "p < 0.01" where the
// sentence has "p < 0,01". The English sentence already has the point, so it serves for both.
struct SentenceCase {
    Verdict verdict;
    const char* russian;
    const char* english;
    const char* russian_row;  // the same in the copied and saved results
};

class Sentences : public ::testing::TestWithParam<SentenceCase> {};

TEST_P(Sentences, SayTheReadingInEachLanguage)
{
    EXPECT_EQ(verdict_sentence(GetParam().verdict, false), GetParam().russian);
    EXPECT_EQ(verdict_sentence(GetParam().verdict, true), GetParam().english);
}

// The results that are copied and saved have a decimal point in every
// number, the reading's included, in Russian too.
TEST_P(Sentences, AreTheResultsReadingRowWithADecimalPoint)
{
    // Just the verdict is set: the last row has to follow from it whatever the other figures are.
    CoefficientFigures figures;
    figures.verdict = GetParam().verdict;
    EXPECT_EQ(reading_rows(figures, false).back().value, GetParam().russian_row);
    const std::string english = GetParam().english;
    // Verdict::none has an empty sentence, but a row can't be left blank, so it shows the dash.
    EXPECT_EQ(reading_rows(figures, true).back().value, english.empty() ? "—" : english);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Sentences,
    ::testing::Values(
        SentenceCase{Verdict::none, "", "", "—"},
        SentenceCase{Verdict::too_few, "Слишком мало отрезков для вывода", "Too few segments to judge",
                     "Слишком мало отрезков для вывода"},
        SentenceCase{Verdict::regular_strong, "Регулярнее случайного расположения (p < 0,01)",
                     "More regular than random placement (p < 0.01)",
                     "Регулярнее случайного расположения (p < 0.01)"},
        SentenceCase{Verdict::regular, "Регулярнее случайного расположения (p < 0,05)",
                     "More regular than random placement (p < 0.05)",
                     "Регулярнее случайного расположения (p < 0.05)"},
        SentenceCase{Verdict::random_like, "Не отличить от случайного расположения",
                     "Not distinguishable from random placement",
                     "Не отличить от случайного расположения"},
        SentenceCase{Verdict::clustered, "Скученнее случайного расположения",
                     "More clustered than random placement", "Скученнее случайного расположения"}));

// The decimal comma and the typographic minus are separate switches: −5.08 in the table has the
// minus sign with a decimal point, as the English texts need.
struct NumberCase {
    double value;
    int decimals;
    bool comma;
    bool typographic;
    const char* text;
};

class Numbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(Numbers, AreFormattedWithoutTheLocaleAndNeverAsMinusZeroOrNan)
{
    const NumberCase c = GetParam();
    EXPECT_EQ(format_number(c.value, c.decimals, c.comma, c.typographic), c.text);
}

// The sign is decided after rounding: -0.00004 at four decimals is 0.0000, without a minus. NaN
// gives the dash whatever its sign and whichever switches are set.
INSTANTIATE_TEST_SUITE_P(
    Cases, Numbers,
    ::testing::Values(NumberCase{0.86944, 4, false, false, "0.8694"},
                      NumberCase{0.86944, 2, true, true, "0,87"},
                      NumberCase{-0.6546, 2, true, true, "−0,65"},
                      NumberCase{-0.6546, 4, false, false, "-0.6546"},
                      NumberCase{-0.00004, 4, false, false, "0.0000"},
                      NumberCase{-0.0, 2, true, true, "0,00"},
                      NumberCase{1.0, 4, false, false, "1.0000"},
                      NumberCase{-5.08404, 2, false, true, "−5.08"},
                      NumberCase{kNan, 4, false, false, "—"},
                      NumberCase{-kNan, 2, true, true, "—"}));

// Figures made by hand, so that the texts are checked on their own.
CoefficientFigures regular_figures()
{
    CoefficientFigures f;
    f.segments = 14;
    f.coef = 0.86944;
    f.interval = Range{0.77189, 0.94711};
    // The lower end is negative and the upper one positive, so the rows and the descriptions show
    // both signs.
    f.chance_band = Range{-0.90671, 0.67296};
    // The median has no row of its own; it appears in the accessible description, as 0.21.
    f.random_median = 0.21481;
    f.p_value = 2.0 / 100001.0;  // the smallest there is: rounded up, not to 0
    f.verdict = Verdict::regular_strong;
    return f;
}

// The rows come in a fixed order, with the interval first and the reading last, which other tests
// here rely on through front() and back(). Both languages have the same values except for the
// reading: 0.77189 becomes 0.7719 and 0.67296 becomes 0.6730 in each.
TEST(ReadingRows, GiveTheFourFiguresLabelledInEachLanguage)
{
    const CoefficientFigures f = regular_figures();
    EXPECT_EQ(reading_rows(f, true),
              (std::vector<ReadingRow>{
                  {"95 % interval of the coefficient", "[0.7719, 0.9471]"},
                  {"Random placement, central 95 %", "[-0.9067, 0.6730]"},
                  {"p-value against random placement (two-sided)", "0.0001"},
                  {"Reading", "More regular than random placement (p < 0.01)"},
              }));
    EXPECT_EQ(reading_rows(f, false),
              (std::vector<ReadingRow>{
                  {"95-процентный интервал коэффициента", "[0.7719, 0.9471]"},
                  {"Случайное расположение, центральные 95 %", "[-0.9067, 0.6730]"},
                  {"p-значение (гипотеза случайного расположения, двусторонний тест)", "0.0001"},
                  {"Вывод", "Регулярнее случайного расположения (p < 0.01)"},
              }));
}

TEST(ReadingRows, ShowADashForEveryFigureThatDoesNotExist)
{
    // Apart from the coefficient, the figures keep their defaults, which stand for "not there".
    // All four rows must still be present, so that the table keeps its shape.
    CoefficientFigures none;
    none.coef = kNan;
    for (bool english : {false, true}) {
        const std::vector<ReadingRow> rows = reading_rows(none, english);
        ASSERT_EQ(rows.size(), 4u);
        for (const ReadingRow& row : rows)
            EXPECT_EQ(row.value, "—") << row.label;
    }
    // A short chain can lack an interval and still have a reading, so one missing figure must not
    // turn the reading into a dash.
    CoefficientFigures few = regular_figures();
    few.segments = 3;
    few.interval.reset();
    few.verdict = Verdict::too_few;
    EXPECT_EQ(reading_rows(few, true).front().value, "—");
    EXPECT_EQ(reading_rows(few, true).back().value, "Too few segments to judge");
}

TEST(ReadingTexts, DescribeTheScaleAndItsFiguresInWords)
{
    // The display holds the texts of both languages at once, and texts(english) picks one of them,
    // so changing the language needs no new figures.
    const ReadingDisplay display = reading_display(regular_figures());
    EXPECT_EQ(display.english.accessible_name,
              "Coefficient scale. More regular than random placement (p < 0.01)");
    EXPECT_EQ(display.russian.accessible_name,
              "Шкала коэффициента. Регулярнее случайного расположения (p < 0,01)");
    // The description repeats in words what the scale shows, with two decimals. The p-value keeps
    // four, because 0.00002 at two decimals would tell nothing.
    EXPECT_EQ(display.english.accessible_description,
              "Scale from −1, clustered, to 1, even. The coefficient is 0.87, with a 95 % interval "
              "from 0.77 to 0.95. For chains of 14 segments with the features placed at random, "
              "the coefficient is typically 0.21 (the mark “random”), and 95 % of them lie between "
              "−0.91 and 0.67. p-value 0.0001: how rarely random chains lie as far out on this "
              "side, counted for both sides.");
    EXPECT_EQ(display.russian.accessible_description,
              "Шкала от −1 (скученно) до 1 (равномерно). Коэффициент 0,87, 95-процентный интервал "
              "от 0,77 до 0,95. Для цепочек из 14 отрезков со случайно расположенными элементами "
              "коэффициент обычно около 0,21 (отметка «случайно»), и 95 % из них лежат между "
              "−0,91 и 0,67. p-значение 0,0001 — насколько редко случайные цепочки лежат так же "
              "далеко с этой стороны, с учётом обеих сторон.");
    EXPECT_EQ(display.texts(true).even, "even");
    EXPECT_EQ(display.texts(false).clustered, "скученно");
    EXPECT_EQ(display.texts(false).random, "случайно");
    EXPECT_EQ(display.texts(false).even, "равномерно");
}

TEST(ReadingTexts, SayWhenThereIsNoIntervalOrThePointIsOffTheScale)
{
    CoefficientFigures f = regular_figures();
    // 21 takes the singular form "отрезка" in Russian, where the 14 of the test above takes
    // "отрезков".
    f.segments = 21;
    // The scale ends at -1, so the text has to say that the point lies beyond the clustered end,
    // and still give the real value, −5.08.
    f.coef = -5.084;
    f.interval.reset();
    f.verdict = Verdict::clustered;
    const std::string russian = reading_texts(f, false).accessible_description;
    const std::string english = reading_texts(f, true).accessible_description;
    EXPECT_NE(russian.find("Коэффициент −5,08, за скученным краем шкалы"), std::string::npos) << russian;
    EXPECT_NE(russian.find("интервал не строится"), std::string::npos) << russian;
    EXPECT_NE(russian.find("из 21 отрезка "), std::string::npos) << russian;
    EXPECT_NE(english.find("−5.08, beyond the clustered end"), std::string::npos) << english;
    EXPECT_NE(english.find("no interval"), std::string::npos) << english;

    // The lower end, -1.7, is past -1 while the upper one is still on the scale; one end outside
    // is enough for the remark.
    f.interval = Range{-1.7, -0.2};
    EXPECT_NE(reading_texts(f, true).accessible_description.find(
                  "interval from −1.70 to −0.20, which runs past the clustered end"),
              std::string::npos);
    EXPECT_NE(reading_texts(f, false).accessible_description.find(
                  "от −1,70 до −0,20, он выходит за скученный край"),
              std::string::npos);
}

// Rounding up never makes a p-value look smaller than it is: 0.01231 gives 0.0124, where rounding
// to nearest would give 0.0123. Values that already have four decimals, such as 0.0123 and 0.05,
// must stay as they are and not move up a step through floating-point error.
TEST(PValues, AreRoundedUpToFourDecimals)
{
    EXPECT_EQ(format_p_value(2.0 / 100001.0, false, false), "0.0001");
    EXPECT_EQ(format_p_value(0.0123, true, true), "0,0123");
    EXPECT_EQ(format_p_value(0.01231, false, false), "0.0124");
    EXPECT_EQ(format_p_value(0.05, false, false), "0.0500");
    EXPECT_EQ(format_p_value(1.0, false, false), "1.0000");
}

TEST(ReadingTexts, SayNothingWithoutACoefficient)
{
    // The coefficient decides: when it is NaN, the sentence, the name and the description are all
    // empty, unlike the rows, which show dashes.
    CoefficientFigures none;
    none.coef = kNan;
    for (bool english : {false, true}) {
        const ReadingTexts texts = reading_texts(none, english);
        EXPECT_EQ(texts.sentence, "");
        EXPECT_EQ(texts.accessible_name, "");
        EXPECT_EQ(texts.accessible_description, "");
    }
}

}  // namespace
}  // namespace vantrel
