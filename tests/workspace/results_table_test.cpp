/*
 * Checks the two exports of a measured chain, tab-separated text and CSV, against known clicks and
 * against the values shown in the boxes. A test clicks points, straightens the chain if it needs
 * values, takes a ChainResults from chain_results() and passes it to results_text() or
 * results_csv(), whose flag selects Russian (false) or English (true). Ticks matter here: the
 * values are shown in the tick that ends the animation, the reading is stored one tick later.
 * Tests of the name, the scale and awkward picture paths change the ChainResults directly. The
 * parameterized suites at the end check csv_field(), fixed_decimal() and photo_pixels() on their
 * own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "measurement/fixed_decimal.h"
#include "measurement/reading_texts.h"
#include "workspace/chain_results.h"
#include "measurement/statistics.h"
#include "test_support.h"

namespace vantrel {
namespace {

using testing::ScratchDataDir;
using testing::WorkspaceRig;

// Treats the line end as a terminator, not a separator: "a\n\nb\n" gives "a", "" and "b". Empty
// lines are kept, so the blank row between the two parts of the text has an index of its own. Pass
// "\r\n" for the CSV.
std::vector<std::string> lines_of(const std::string& text, const std::string& end = "\n")
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    // After the last match, from stands just behind the final line end. It equals the text's size
    // only if nothing follows, which is what the check after the loop relies on.
    for (std::size_t at; (at = text.find(end, from)) != std::string::npos; from = at + end.size())
        lines.push_back(text.substr(from, at - from));
    EXPECT_EQ(from, text.size()) << "the text does not end with a line end";
    return lines;
}

// Drops the padding the boxes put before a value, since the exports carry none. The text must hold
// at least one character that is not a space; otherwise the position is npos and substr() throws.
std::string trimmed(const std::string& text)
{
    return text.substr(text.find_first_not_of(' '));
}

// (100, 100) - (130, 140) - (130, 140) - (190, 220): lengths 50, 0 and 100.
void click_chain(WorkspaceRig& rig)
{
    rig.click(100, 100);
    rig.click(130, 140);
    rig.click(130, 140);
    rig.click(190, 220);
}

// Returns once the tick that showed the values has run; the reading's
// own tick comes after it.
void straighten(WorkspaceRig& rig)
{
    // Slider 1000 gives a single frame, which keeps these tests short.
    rig.workspace.speed_wrap(1000);
    rig.workspace.start_btn_wrap();
    rig.ticks_until_idle();
}

// For tests that compare with results().reading(): the extra tick is what fills it, and
// straighten() alone stops just before that.
void straighten_with_reading(WorkspaceRig& rig)
{
    straighten(rig);
    rig.workspace.tick();
    ASSERT_TRUE(rig.workspace.results().reading());
}

// "[low, high]" with four decimals and a decimal point.
std::string range_text(const Range& range)
{
    // Built from the figures themselves, so the tests need no fixed numbers for the ranges.
    return "[" + fixed_decimal(range.low, 4) + ", " + fixed_decimal(range.high, 4) + "]";
}

TEST(ResultsText, BeforeACalculationThePointsAndRawLengths)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    click_chain(rig);
    // The steps 2.5, 0 and 5 have the mean 7.5 / 3 = 2.5. The spread divides by the number of
    // steps: the squared deviations 0, 6.25 and 6.25 give sqrt(12.5 / 3) = 2.0412.
    EXPECT_EQ(results_text(chain_results(rig.workspace), false),
              "Изображение\tpics/flower.jpg\n"
              "Число точек\t4\n"
              // 64 x 36 drawn at 1280 x 720: the clicks are 2.5, 0 and 5 pixels
              // apart in the photograph.
              "Средний шаг на снимке (пикс.)\t2.5000\n"
              "Разброс шагов на снимке (пикс.)\t2.0412\n"
              "\n"
              "Отрезок\tДлина на холсте (пикс.)\n"
              "1\t50.0000\n"
              "2\t0.0000\n"
              "3\t100.0000\n");
    // During the animation the values are not there yet either.
    rig.workspace.start_btn_wrap();
    rig.workspace.tick();
    ASSERT_TRUE(rig.workspace.animation().animation_state());
    // Row 5 follows the picture, the point count, the two photograph rows and the blank line. The
    // header has two columns as long as there are no rescaled lengths to show.
    EXPECT_EQ(lines_of(results_text(chain_results(rig.workspace), true)).at(5), "Segment\tLength on the canvas (px)");
}

TEST(ResultsText, AfterACalculationTheValuesAsTheBoxesShowThemAndTheReading)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    click_chain(rig);
    straighten_with_reading(rig);
    // 0.8 x 1280 = 1024 spread over 50 : 0 : 100 gives 341, 0 and 683.
    ASSERT_EQ(rig.workspace.chain().lengths(), (std::vector<double>{341, 0, 683}));
    // Three segments: a chance band, a p-value and a verdict, but too few
    // for an interval.
    const CoefficientFigures& figures = *rig.workspace.results().reading();
    // The missing interval must appear as a dash in the text below, while the band and the p-value
    // are dereferenced there and so have to exist.
    ASSERT_FALSE(figures.interval);
    ASSERT_TRUE(figures.chance_band && figures.p_value);
    // The expected values are read from the boxes, so the export must agree with them digit for
    // digit.
    const std::vector<std::string> lines = lines_of(results_text(chain_results(rig.workspace), true));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Picture\tpics/flower.jpg",
                         "Number of points\t4",
                         "Variance\t" + trimmed(rig.ui.variance),
                         "Mean\t" + trimmed(rig.ui.mean),
                         "Periodicity coefficient\t" + trimmed(rig.ui.coef),
                         "Mean step in the photograph (px)\t2.5000",
                         "Spread of steps in the photograph (px)\t2.0412",
                         "95 % interval of the coefficient\t—",
                         "Random placement, central 95 %\t" + range_text(*figures.chance_band),
                         "p-value against random placement (two-sided)\t" + format_p_value(*figures.p_value, false, false),
                         "Reading\tNot distinguishable from random placement",
                         "",
                         "Segment\tLength on the canvas (px)\tRescaled length",
                         "1\t50.0000\t341",
                         "2\t0.0000\t0",
                         "3\t100.0000\t683",
                     }));
    // The statistics work in tens of pixels: (34.1 + 0 + 68.3) / 3 = 34.1333.
    EXPECT_EQ(trimmed(rig.ui.mean), "34.1333");
}

TEST(ResultsText, TheReadingInRussianWithAnInterval)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    // Seven points at uneven distances make six segments, enough here for an interval as well as a
    // band. The remainder shifts each y by a few pixels, so the points do not lie on one straight
    // line.
    for (int x : {100, 180, 250, 340, 400, 520, 590})
        rig.click(x, 300 + x % 7);
    straighten_with_reading(rig);
    const CoefficientFigures& figures = *rig.workspace.results().reading();
    ASSERT_TRUE(figures.interval && figures.chance_band && figures.p_value);
    std::vector<std::string> lines = lines_of(results_text(chain_results(rig.workspace), false));
    // The blank line checked last is at index 11 before the two photograph rows are removed, so
    // the text needs at least twelve lines.
    ASSERT_GT(lines.size(), 11u);
    EXPECT_EQ(lines[4], "Коэф-т периодичности\t" + trimmed(rig.ui.coef));
    EXPECT_EQ(lines[5].substr(0, lines[5].find('\t')), "Средний шаг на снимке (пикс.)");
    EXPECT_EQ(lines[6].substr(0, lines[6].find('\t')), "Разброс шагов на снимке (пикс.)");
    // Takes out the two photograph rows, whose labels have just been checked. The interval moves
    // from index 7 to 5, and the rows after it move up by two as well.
    lines.erase(lines.begin() + 5, lines.begin() + 7);
    EXPECT_EQ(lines[5], "95-процентный интервал коэффициента\t" + range_text(*figures.interval));
    EXPECT_EQ(lines[6], "Случайное расположение, центральные 95 %\t" + range_text(*figures.chance_band));
    EXPECT_EQ(lines[7], "p-значение (гипотеза случайного расположения, двусторонний тест)\t" +
                            format_p_value(*figures.p_value, false, false));
    // The scale's sentence, with a decimal point as every number copied has.
    EXPECT_EQ(lines[8], "Вывод\t" + reading_rows(figures, false).back().value);
    // A decimal comma in the sentence would show up here.
    EXPECT_EQ(lines[8].find(','), std::string::npos) << lines[8];
    EXPECT_NE(figures.verdict, Verdict::too_few);
    EXPECT_EQ(lines[9], "");
}

// Copied in the tick between the values and the scale, the reading is
// already the one the scale is about to show.
TEST(ResultsText, TheReadingBeforeTheScaleHasItIsTheSame)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    for (int x : {100, 180, 250, 340, 400, 520})
        rig.click(x, 300 + x % 5);
    straighten(rig);
    // Makes sure that the first copies are taken while the workspace has no stored reading; with
    // one, the comparison below would prove nothing.
    ASSERT_FALSE(rig.workspace.results().reading());
    const std::string early = results_text(chain_results(rig.workspace), true);
    const std::string early_csv = results_csv(chain_results(rig.workspace), true);
    rig.workspace.tick();
    ASSERT_TRUE(rig.workspace.results().reading());
    EXPECT_EQ(results_text(chain_results(rig.workspace), true), early);
    EXPECT_EQ(results_csv(chain_results(rig.workspace), true), early_csv);
    // The equality alone would also hold if both copies showed a dash, so this asks for a real
    // interval. Six points, five segments, are enough for one here.
    EXPECT_NE(early.find("95 % interval of the coefficient\t["), std::string::npos) << early;
}

// One point has no segment, so the mean of its lengths is not a number. The text still has to name
// every row, with nan for the mean and a dash for the reading.
TEST(ResultsText, AChainOfOnePointShowsNotANumber)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    rig.click(10, 10);
    straighten(rig);
    const std::string text = results_text(chain_results(rig.workspace), false);
    EXPECT_NE(text.find("Среднее\tnan\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Число точек\t1\n"), std::string::npos);
    // No coefficient, so no figures: each reading row says so.
    EXPECT_NE(text.find("\nВывод\t—\n"), std::string::npos) << text;
    // The leading line break ties the label to the start of a row, and the trailing one makes sure
    // that nothing follows the dash.
    EXPECT_NE(text.find("\n95-процентный интервал коэффициента\t—\n"), std::string::npos) << text;
}

// Who measured: a row of its own after the picture, and the CSV's last column.
TEST(ResultsText, NameWhoMeasured)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    click_chain(rig);
    ChainResults results = chain_results(rig.workspace);
    EXPECT_EQ(lines_of(results_text(results, false)).at(1), "Число точек\t4") << "no row without a name";
    // The name has a comma and quotes in it. The tab-separated text keeps it as it is, while the
    // CSV must enclose the field and double the inner quotes.
    results.student = "Анна, 7 \"Б\"";
    EXPECT_EQ(lines_of(results_text(results, false)).at(1), "Ученик\tАнна, 7 \"Б\"");
    EXPECT_EQ(lines_of(results_text(results, true)).at(1), "Student\tАнна, 7 \"Б\"");
    // substr(3) skips the three bytes of the byte order mark, which would otherwise stick to the
    // first heading.
    const std::vector<std::string> rows = lines_of(results_csv(results, true).substr(3), "\r\n");
    // Row 0 is the header; the name is repeated on each row below it.
    for (std::size_t row = 1; row < rows.size(); ++row)
        EXPECT_TRUE(rows[row].ends_with(",\"Анна, 7 \"\"Б\"\"\"")) << rows[row];
}

TEST(ResultsText, TabsAndLineBreaksInTheNameCannotBreakTheTable)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    ChainResults results = chain_results(rig.workspace);
    // A tab would start a new column and a line break a new row, so each becomes one space.
    results.picture = "a\tb\nc.jpg";
    EXPECT_EQ(lines_of(results_text(results, true)).front(), "Picture\ta b c.jpg");
}

TEST(ResultsCsv, OneRowPerPointWithItsPlaceInThePhotograph)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    click_chain(rig);
    straighten_with_reading(rig);
    const CoefficientFigures& figures = *rig.workspace.results().reading();
    ASSERT_TRUE(figures.chance_band && figures.p_value);
    const std::string csv = results_csv(chain_results(rig.workspace), false);
    // The UTF-8 byte order mark comes first, before the header.
    ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    const std::vector<std::string> rows = lines_of(csv.substr(3), "\r\n");
    // The band "[a, b]" holds a comma, so it is quoted.
    const std::string values = "," + trimmed(rig.ui.variance) + "," + trimmed(rig.ui.mean) + "," +
                               trimmed(rig.ui.coef) + ",—,\"" + range_text(*figures.chance_band) + "\"," +
                               format_p_value(*figures.p_value, false, false) +
                               ",Не отличить от случайного расположения,2.5000,2.0412,,,,,";
    // flower.jpg is 64 x 36 drawn at 1280 x 720: 20 canvas pixels to one of
    // the picture, pixel centres on pixel centres.
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "Изображение,Число точек,Точка,x на снимке (пикс.),y на снимке (пикс.),Отрезок,"
                        "Длина на холсте (пикс.),Длина после масштабирования,Дисперсия,Среднее,"
                        "Коэф-т периодичности,95-процентный интервал коэффициента,"
                        "\"Случайное расположение, центральные 95 %\","
                        "\"p-значение (гипотеза случайного расположения, двусторонний тест)\",Вывод,"
                        "Средний шаг на снимке (пикс.),Разброс шагов на снимке (пикс.),"
                        "Масштаб (пикс. снимка на единицу),Единица длины,Средний шаг на снимке (в единицах),"
                        "Разброс шагов на снимке (в единицах),Ученик",
                        "pics/flower.jpg,4,1,4.53,4.53,1,50.0000,341" + values,
                        "pics/flower.jpg,4,2,6.03,6.53,2,0.0000,0" + values,
                        "pics/flower.jpg,4,3,6.03,6.53,3,100.0000,683" + values,
                        "pics/flower.jpg,4,4,9.03,10.53,,," + values,
                    }));
}

// With a scale set, the steps in its unit too, and the scale itself, in
// both the copied table and the CSV.
TEST(ResultsTable, AScaleGivesTheStepsInItsUnit)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    rig.click(100, 100);
    rig.click(130, 140);
    rig.click(190, 220);  // 2.5 and 5 photograph pixels
    ChainResults results = chain_results(rig.workspace);
    // 2.5 photograph pixels to the millimetre: the mean 3.75 becomes 1.5 and the spread 1.25
    // becomes 0.5. The rows in pixels stay, and the scale stands between them and the rows in its
    // unit.
    results.scale = PhotoScale{2.5, LengthUnit::mm};
    const std::vector<std::string> lines = lines_of(results_text(results, false));
    ASSERT_GT(lines.size(), 6u);
    EXPECT_EQ(lines[2], "Средний шаг на снимке (пикс.)\t3.7500");
    EXPECT_EQ(lines[3], "Разброс шагов на снимке (пикс.)\t1.2500");
    EXPECT_EQ(lines[4], "Масштаб (пикс. снимка на мм)\t2.5000");
    EXPECT_EQ(lines[5], "Средний шаг на снимке (мм)\t1.5000");
    EXPECT_EQ(lines[6], "Разброс шагов на снимке (мм)\t0.5000");
    // A scale below one enlarges the numbers: 3.75 / 0.25 = 15 and 1.25 / 0.25 = 5.
    results.scale = PhotoScale{0.25, LengthUnit::cm};
    const std::vector<std::string> english = lines_of(results_text(results, true));
    EXPECT_EQ(english[4], "Scale (photograph px per cm)\t0.2500");
    EXPECT_EQ(english[5], "Mean step in the photograph (cm)\t15.0000");
    const std::vector<std::string> rows = lines_of(results_csv(results, true).substr(3), "\r\n");
    for (std::size_t row = 1; row < rows.size(); ++row)
        EXPECT_TRUE(rows[row].ends_with(",3.7500,1.2500,0.2500,cm,15.0000,5.0000,")) << rows[row];
}

// A photograph larger than the working copy: its points are given in the
// file's pixels all the same.
TEST(ResultsCsv, PointsOfAShrunkPhotographInItsOwnPixels)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    // The file is twice as wide as the working copy, so a result in the copy's pixels would differ
    // clearly from one in the file's.
    testing::write_picture("big.jpg", 3840, 2160);
    rig.ui.next_file = "big.jpg";
    rig.workspace.load_img(std::nullopt);
    const PictureHandle& source = rig.workspace.picture().source_img();
    ASSERT_EQ(rig.workspace.picture().img_name(), "big.jpg");
    ASSERT_EQ(source->width, 1920);  // three canvas pixels to two of the copy, one to three of the file
    ASSERT_EQ(source->file_width, 3840);
    rig.click(0, 0);
    rig.click(640, 360);
    rig.click(1279, 719);
    const auto rows = lines_of(results_csv(chain_results(rig.workspace), true).substr(3), "\r\n");
    ASSERT_EQ(rows.size(), 4u);
    // From canvas to file the factor is 3840 / 1280 = 3, applied to pixel centres: (0 + 0.5) * 3 -
    // 0.5 = 1, and 640 gives 640.5 * 3 - 0.5 = 1921. Only the start of each row is compared, up to
    // the comma after y.
    EXPECT_EQ(rows[1].substr(0, 22), "big.jpg,3,1,1.00,1.00,");
    EXPECT_EQ(rows[2].substr(0, 28), "big.jpg,3,2,1921.00,1081.00,");
    EXPECT_EQ(rows[3].substr(0, 28), "big.jpg,3,3,3838.00,2158.00,");
}

TEST(ResultsCsv, BeforeACalculationAndWithoutPoints)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    std::vector<std::string> rows = lines_of(results_csv(chain_results(rig.workspace), true).substr(3), "\r\n");
    // Without points there is still one row below the header, so the picture and the count of 0
    // are not lost.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "Picture,Number of points,Point,x in the photograph (px),y in the photograph (px),"
                       "Segment,Length on the canvas (px),Rescaled length,Variance,Mean,Periodicity coefficient,"
                       "95 % interval of the coefficient,\"Random placement, central 95 %\","
                       "p-value against random placement (two-sided),Reading,"
                       "Mean step in the photograph (px),Spread of steps in the photograph (px),"
                       "Scale (photograph px per unit),Unit of length,Mean step in the photograph (in units),"
                       "Spread of steps in the photograph (in units),Student");
    EXPECT_EQ(rows[1], "pics/flower.jpg,0,,,,,,,,,,,,,,,,,,,,");
    rig.click(100, 100);
    rig.click(130, 140);
    rows = lines_of(results_csv(chain_results(rig.workspace), true).substr(3), "\r\n");
    // The step in the photograph is there before Start: it needs no straightening.
    EXPECT_EQ(rows.at(1), "pics/flower.jpg,2,1,4.53,4.53,1,50.0000,,,,,,,,,2.5000,0.0000,,,,,");
    // The last point starts no segment, yet it repeats the chain's mean step. With a single step
    // the spread is 0.
    EXPECT_EQ(rows.at(2), "pics/flower.jpg,2,2,6.03,6.53,,,,,,,,,,,2.5000,0.0000,,,,,");
}

TEST(ResultsCsv, NamesWithCommasAndQuotesAreQuoted)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    ChainResults results = chain_results(rig.workspace);
    // Commas and quotes in a path: the field is enclosed once, and each quote inside is doubled.
    results.picture = "/home/ученик/снимки, осень/\"лист\".jpg";
    const auto rows = lines_of(results_csv(results, false).substr(3), "\r\n");
    EXPECT_EQ(rows.at(1), "\"/home/ученик/снимки, осень/\"\"лист\"\".jpg\",0,,,,,,,,,,,,,,,,,,,,");
}

struct FieldCase {
    const char* text;
    const char* field;
};

class CsvField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CsvField, QuotesOnlyWhatNeedsIt)
{
    EXPECT_EQ(csv_field(GetParam().text), GetParam().field);
}

// A comma, a quote, a line feed, a carriage return or a leading space each call for quotes. An
// empty field and Cyrillic letters do not.
INSTANTIATE_TEST_SUITE_P(Fields, CsvField,
                         ::testing::Values(FieldCase{"plain", "plain"}, FieldCase{"", ""},
                                           FieldCase{"a,b", "\"a,b\""}, FieldCase{"say \"hi\"", "\"say \"\"hi\"\"\""},
                                           FieldCase{"two\nlines", "\"two\nlines\""},
                                           FieldCase{"cr\rhere", "\"cr\rhere\""},
                                           FieldCase{" padded", "\" padded\""},
                                           FieldCase{"кириллица", "кириллица"}));

struct DecimalCase {
    double value;
    int decimals;
    const char* text;
};

class FixedDecimal : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(FixedDecimal, HasADecimalPointWhateverTheLocale)
{
    EXPECT_EQ(fixed_decimal(GetParam().value, GetParam().decimals), GetParam().text);
}

// With 0 decimals the point is left out too. Not-a-number reads "nan" whatever its sign bit, while
// infinity keeps its minus.
INSTANTIATE_TEST_SUITE_P(
    Values, FixedDecimal,
    ::testing::Values(DecimalCase{0.0, 4, "0.0000"}, DecimalCase{2.0 / 3.0, 4, "0.6667"},
                      DecimalCase{-1.25, 2, "-1.25"}, DecimalCase{1234567.0, 0, "1234567"},
                      DecimalCase{683.0, 0, "683"},
                      DecimalCase{std::numeric_limits<double>::quiet_NaN(), 4, "nan"},
                      DecimalCase{-std::numeric_limits<double>::quiet_NaN(), 4, "nan"},
                      DecimalCase{std::numeric_limits<double>::infinity(), 4, "inf"},
                      DecimalCase{-std::numeric_limits<double>::infinity(), 4, "-inf"}));

// The boxes pad their values to a width; once trimmed, both formatters must round alike, also for
// 1e-5, which four decimals turn into zero.
TEST(FixedDecimal, AgreesWithTheBoxes)
{
    for (double value : {0.0, 0.66666666, 34.13333, 1.0, -3.5, 12345.6789, 1e-5})
        EXPECT_EQ(fixed_decimal(value, 4), trimmed(format_value(value))) << value;
}

// A point in the working copy, the sizes of the copy and of the file, and the same point expected
// in the file's pixels.
struct PhotoCase {
    PointF working;
    int working_width, working_height, file_width, file_height;
    PointF photo;
};

class PhotoPixels : public ::testing::TestWithParam<PhotoCase> {};

TEST_P(PhotoPixels, MapsPixelCentresOntoPixelCentres)
{
    const PhotoCase& c = GetParam();
    const PointF p = photo_pixels(c.working, c.working_width, c.working_height, c.file_width, c.file_height);
    // The scaling is done in floating point, so a tiny tolerance replaces exact equality.
    EXPECT_NEAR(p.x, c.photo.x, 1e-9);
    EXPECT_NEAR(p.y, c.photo.y, 1e-9);
}

// The centre of pixel 0 lies half a pixel from the edge, so at double size it lands on (0 + 0.5) *
// 2 - 0.5 = 0.5. The outer corners -0.5 and 1919.5 map to the file's own corners, -0.5 and 3839.5.
// A file size of 0 leaves the point unchanged.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PhotoPixels,
    ::testing::Values(PhotoCase{{10, 20}, 100, 50, 100, 50, {10, 20}},       // kept whole
                      PhotoCase{{0, 0}, 1920, 1080, 3840, 2160, {0.5, 0.5}},  // halved on loading
                      PhotoCase{{-0.5, -0.5}, 1920, 1080, 3840, 2160, {-0.5, -0.5}},  // the corner
                      PhotoCase{{1919.5, 1079.5}, 1920, 1080, 3840, 2160, {3839.5, 2159.5}},
                      PhotoCase{{3, 4}, 1920, 1080, 0, 0, {3, 4}}));  // file size unknown

}  // namespace
}  // namespace vantrel
