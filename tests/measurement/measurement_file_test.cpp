// Measurement files read back: the points of the program's own CSV files
// and of hand-written ones, and the reason for every file that gives none.

#include "measurement/distance.h"
#include "measurement/measurement_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "measurement/results_table.h"

namespace vantrel {
namespace {

const std::string kHeader = "x in the photograph (px),y in the photograph (px)\n";

struct FileCase {
    // Becomes the last part of the test's name, so GoogleTest needs it unique and made of letters,
    // digits and underscores.
    std::string name;
    std::string text;
    std::vector<PointF> points;  // when the file holds a chain
    std::string problem;         // otherwise: the whole reason
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FileCase; without it a failing case would be printed as raw bytes.
void PrintTo(const FileCase& c, std::ostream* out)
{
    *out << c.name;
}

// The plain TESTs further down share this name but not this fixture: they derive from
// ::testing::Test, while the cases run under Cases/MeasurementFile.
class MeasurementFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(MeasurementFile, GivesThePointsOrWhyNot)
{
    const FileCase& c = GetParam();
    const MeasurementPoints read = read_measurement_points(c.text);
    EXPECT_EQ(read.problem, c.problem);
    // A refused file must give no points at all, even when its earlier rows were good: "Word" has
    // a readable 1,2 before the bad row and still expects an empty list.
    EXPECT_EQ(read.points, c.points);
    // The kind of trouble, for the message the workspace gives.
    const auto starts = [&c](const char* prefix) { return c.problem.rfind(prefix, 0) == 0; };
    const bool number = c.problem.find(" is not a number") != std::string::npos;
    // The kind is worked out from the reason's wording, so the cases need not state it. Whatever
    // matches no branch counts as not_text: NUL bytes, bad UTF-8 and broken quoting. A case with a
    // new kind of reason therefore needs its own branch here, placed before that last one.
    const MeasurementTrouble expected =
        c.problem.empty()                                   ? MeasurementTrouble::none
        : starts("empty") || starts("no point columns")    ? MeasurementTrouble::no_point_columns
        : number                                            ? MeasurementTrouble::not_a_number
        : starts("no points") || starts("only 1") || starts("all points") ? MeasurementTrouble::no_chain
                                                            : MeasurementTrouble::not_text;
    EXPECT_EQ(read.trouble, expected);
    // The picture's name is withheld along with the points: "SavedChainWithoutPoints" names
    // pics/flower.jpg in its row, yet nothing of it may come back.
    if (!c.problem.empty())
        EXPECT_EQ(read.picture, "");
}

const FileCase kFileCases[] = {
    {"Minimal", kHeader + "0,0\n10,0\n", {{0, 0}, {10, 0}}, ""},
    {"MarkAndCrlf",
     "\xEF\xBB\xBFx in the photograph (px),y in the photograph (px)\r\n1.5,2\r\n3,4.25\r\n",
     {{1.5, 2}, {3, 4.25}}, ""},
    {"RussianHeaders", "x на снимке (пикс.),y на снимке (пикс.)\r\n102.00,360.00\r\n320.00,288.00\r\n",
     {{102, 360}, {320, 288}}, ""},
    {"HeadersOfBothLanguages", "x на снимке (пикс.),y in the photograph (px)\n1,2\n3,4\n",
     {{1, 2}, {3, 4}}, ""},
    {"ColumnsInAnyOrderAmongOthers",
     "Note,y in the photograph (px),Segment,x in the photograph (px)\nleft,2,1,1\n\"a, b\",4,,3\n",
     {{1, 2}, {3, 4}}, ""},
    {"HeaderCellsQuotedAndSpaced",
     "\"x in the photograph (px)\", y in the photograph (px) \n1,2\n3,4\n", {{1, 2}, {3, 4}}, ""},
    {"NumbersQuotedSpacedSignedAndExponents", kHeader + "\" 1.25 \",-2\n1e3, -0.5E1 \n",
     {{1.25, -2}, {1000, -5}}, ""},
    {"RowsInFileOrder", kHeader + "5,5\n0,0\n5,5\n", {{5, 5}, {0, 0}, {5, 5}}, ""},
    {"RowsWithoutCoordinatesSkipped", kHeader + "\n1,2\n,\n  ,\t\n3,4\n\n", {{1, 2}, {3, 4}}, ""},
    {"BlankLinesBeforeTheHeader", "\n\r\n" + kHeader + "1,2\n3,4", {{1, 2}, {3, 4}}, ""},
    {"QuotedLineBreakInAnotherColumn",
     "Picture,x in the photograph (px),y in the photograph (px)\n\"two\r\nlines\",1,2\nb,3,4\n",
     {{1, 2}, {3, 4}}, ""},

    {"Nothing", "", {}, "empty: no header row"},
    {"OnlyTheMark", "\xEF\xBB\xBF", {}, "empty: no header row"},
    {"OnlyBlankLines", "\r\n\r\n", {}, "empty: no header row"},
    {"NoPointColumns", "a,b\n1,2\n3,4\n", {},
     "no point columns: the header has no \"x in the photograph (px)\" (or \"x на снимке (пикс.)\")"},
    {"NoYColumn", "x in the photograph (px),Segment\n1,2\n3,4\n", {},
     "no point columns: the header has no \"y in the photograph (px)\" (or \"y на снимке (пикс.)\")"},
    {"HeaderTextDiffers", "x in the photograph,y in the photograph\n1,2\n3,4\n", {},
     "no point columns: the header has no \"x in the photograph (px)\" (or \"x на снимке (пикс.)\")"},
    {"HeaderOnly", kHeader, {}, "no points: P needs 2 or more"},
    {"SavedChainWithoutPoints",
     "Picture,Number of points,Point,x in the photograph (px),y in the photograph (px)\r\n"
     "pics/flower.jpg,0,,,\r\n",
     {}, "no points: P needs 2 or more"},
    {"OnePoint", kHeader + "1,2\n", {}, "only 1 point: P needs 2 or more"},
    {"AllAtOnePlace", kHeader + "7,7\n7,7\n7.0,7e0\n", {},
     "all points are at one place, so P is undefined"},
    {"ZeroOfEitherSign", kHeader + "0,0\n-0,-0.0\n", {}, "all points are at one place, so P is undefined"},
    {"Word", kHeader + "1,2\nabc,4\n", {}, "line 3: x is not a number: \"abc\""},
    {"DecimalComma", kHeader + "1,2\n\"1,5\",4\n", {}, "line 3: x is not a number: \"1,5\""},
    {"NumberWithUnit", kHeader + "1,2\n3,4px\n", {}, "line 3: y is not a number: \"4px\""},
    {"OneCoordinateEmpty", kHeader + "1,2\n3,\n", {}, "line 3: y is not a number: \"\""},
    {"ShortRow", "Segment,x in the photograph (px),y in the photograph (px)\n1,2,3\n4,5\n", {},
     "line 3: y is not a number: \"\""},
    {"NotANumber", kHeader + "nan,2\n3,4\n", {}, "line 2: x is not a number: \"nan\""},
    {"Infinity", kHeader + "1,2\n3,inf\n", {}, "line 3: y is not a number: \"inf\""},
    {"BeyondADouble", kHeader + "1,2\n1e999,4\n", {}, "line 3: x is not a number: \"1e999\""},
    {"Hexadecimal", kHeader + "1,2\n0x10,4\n", {}, "line 3: x is not a number: \"0x10\""},
    {"LineAfterAQuotedLineBreak",
     "Picture,x in the photograph (px),y in the photograph (px)\n\"a\nb\",1,2\nc,one,4\n", {},
     "line 4: x is not a number: \"one\""},
    // Cut to 40 bytes, and back to the start of the character the cut falls in.
    {"LongCellCut", kHeader + "1,2\n3,xчетыре тысячи пятьсот шестьдесят семь\n", {},
     "line 3: y is not a number: \"xчетыре тысячи пятьсо…\""},
    {"UnclosedQuote", kHeader + "1,2\n\"3,4\n5,6\n", {}, "line 3: a quoted field is not closed"},
    {"TextAfterQuote", kHeader + "\"1\"2,2\n3,4\n", {}, "line 2: text after the closing quote of a field"},
    {"NulByte", kHeader + "1,2\n3,4\n" + std::string(1, '\0'), {}, "not text: it holds NUL bytes"},
    {"Latin1", kHeader + "1,2\n3,4\ncaf\xE9\n", {}, "not UTF-8 text (byte 62)"},
    {"Windows1251Header", "x \xED\xE0 \xF1\xED\xE8\xEC\xEA\xE5,y\n", {}, "not UTF-8 text (byte 3)"},
    {"Overlong", "\xC0\xAF" + kHeader, {}, "not UTF-8 text (byte 1)"},
    {"Surrogate", "a\xED\xA0\x80" + kHeader, {}, "not UTF-8 text (byte 2)"},
    {"PastTheLastCodePoint", "ab\xF4\x90\x80\x80", {}, "not UTF-8 text (byte 3)"},
    {"CutCharacterAtTheEnd", kHeader + "1,2\n3,4\n\xD0", {}, "not UTF-8 text (byte 59)"},
    {"LoneContinuationByte", "\x80", {}, "not UTF-8 text (byte 1)"},
};

// ValuesIn copies the array, and the lambda replaces GoogleTest's running numbers with the case
// names.
INSTANTIATE_TEST_SUITE_P(Cases, MeasurementFile, ::testing::ValuesIn(kFileCases),
                         [](const auto& info) { return info.param.name; });

// What "Сохранить результаты" writes is read back, in both languages: the
// points to the two decimals saved, whatever else the rows hold (quoted
// picture names with commas and line breaks, the reading's quoted band).
TEST(MeasurementFile, ReadsTheProgramsOwnFiles)
{
    ChainResults results;
    // Quotes, a comma and a line break in one name make the writer quote the field and double its
    // quotes; the reader has to undo both.
    results.picture = "pics/\"stem\", left\r\nside.jpg";
    // 102.004 is saved as 102.00 and comes back 0.004 off. 0.125 lies halfway between two
    // hundredths, so it comes back 0.005 off whichever way it is rounded, which is the very edge
    // of the tolerance below.
    results.photo_points = {{102.004, 360.0}, {320.5, 288.25}, {544.0, 417.0}, {-3.0, 0.125}};
    results.lengths = {229.5822, 258.4898, 265.8007};
    results.rescaled = std::vector<double>{222, 250, 257};
    results.values = ChainResults::Values{6.5919, 25.5750, 0.9899};
    CoefficientFigures figures;
    figures.segments = 3;
    figures.coef = 0.9899;
    figures.chance_band = Range{-0.4651, 0.9091};
    figures.p_value = 0.0025;
    figures.verdict = Verdict::too_few;
    results.reading = figures;
    for (bool english : {true, false}) {
        const MeasurementPoints read = read_measurement_points(results_csv(results, english));
        EXPECT_EQ(read.problem, "") << (english ? "English" : "Russian");
        EXPECT_EQ(read.picture, results.picture);
        // Has to stop the test on a mismatch, because the loop runs to the size of one list and
        // indexes the other with it.
        ASSERT_EQ(read.points.size(), results.photo_points.size());
        // Half a hundredth, and the rounding of that difference.
        constexpr double kSaved = 0.005 + 1e-12;
        for (std::size_t i = 0; i < read.points.size(); ++i) {
            EXPECT_NEAR(read.points[i].x, results.photo_points[i].x, kSaved) << i;
            EXPECT_NEAR(read.points[i].y, results.photo_points[i].y, kSaved) << i;
        }
    }
}

// The scale set on the photograph comes back with the points; a file
// without one, or with one that makes no sense, gives none.
TEST(MeasurementFile, ReadsTheScaleSavedWithThePoints)
{
    ChainResults results;
    results.picture = "pics/flower.jpg";
    results.photo_points = {{10, 10}, {60, 10}, {120, 10}};
    results.lengths = {50, 60};
    for (bool english : {true, false}) {
        for (const PhotoScale scale : {PhotoScale{12.5, LengthUnit::mm}, PhotoScale{118.0, LengthUnit::cm}}) {
            results.scale = scale;
            const MeasurementPoints read = read_measurement_points(results_csv(results, english));
            // An assertion rather than an expectation, since the next line dereferences the
            // optional.
            ASSERT_TRUE(read.scale) << english;
            EXPECT_EQ(*read.scale, scale) << english;
        }
    }
    // The last scale set in the loop is still in the results and would be written again without
    // this.
    results.scale.reset();
    EXPECT_FALSE(read_measurement_points(results_csv(results, true)).scale);
    // Each entry is a unit and a scale parted by the first comma: a negative scale, a word for a
    // scale, an unknown unit and an empty unit.
    for (const char* unit_and_scale : {"mm,-3", "mm,zero", "miles,12", ",12"}) {
        // The comma's position serves as the character count, so ",12" gives an empty unit; the
        // next line skips the comma and takes the rest, "12".
        const std::string unit(unit_and_scale, std::string_view(unit_and_scale).find(','));
        const std::string scale = std::string(unit_and_scale).substr(unit.size() + 1);
        // The scale stands in the first point's row only, and the second row leaves both cells
        // empty.
        const std::string text = "x in the photograph (px),y in the photograph (px),Unit of length,"
                                 "Scale (photograph px per unit)\n1,2," + unit + "," + scale + "\n3,4,,\n";
        const MeasurementPoints read = read_measurement_points(text);
        // A senseless scale does not refuse the file: the points are still read, and only the
        // scale is dropped.
        EXPECT_EQ(read.problem, "") << unit_and_scale;
        EXPECT_FALSE(read.scale) << unit_and_scale;
    }
}

// The points are (0,0), (1,0), (2,0) and so on, all different, so from two points up the text is
// never refused for lying at one place.
std::string rows_of_points(std::size_t count)
{
    std::string text = kHeader;
    for (std::size_t i = 0; i < count; ++i)
        text += std::to_string(i) + ",0\n";
    return text;
}

TEST(MeasurementFile, TakesAtMostTheMostPoints)
{
    // The limit itself is still accepted; one point more refuses the whole file instead of cutting
    // the list short.
    EXPECT_EQ(read_measurement_points(rows_of_points(kMostMeasurementPoints)).points.size(),
              kMostMeasurementPoints);
    const MeasurementPoints over = read_measurement_points(rows_of_points(kMostMeasurementPoints + 1));
    // The number is spelled out in the reason, so a change of kMostMeasurementPoints has to be
    // made here as well.
    EXPECT_EQ(over.problem, "more than 100000 points");
    EXPECT_EQ(over.trouble, MeasurementTrouble::too_many_points);
    EXPECT_TRUE(over.points.empty());
}

TEST(MeasurementFile, RefusesTextLongerThanAFileMayBe)
{
    std::string text = rows_of_points(3);
    // The padding forms one last line of spaces, which holds no coordinates and is skipped like
    // any blank row. Size is thus the only thing wrong with the text, and taking off a single byte
    // below makes it readable again.
    text.resize(kMostMeasurementFileBytes + 1, ' ');
    EXPECT_EQ(read_measurement_points(text).problem, "larger than 64 MiB");
    text.resize(kMostMeasurementFileBytes);
    EXPECT_EQ(read_measurement_points(text).problem, "");
}

struct LengthsCase {
    std::string name;
    std::vector<PointF> points;
    std::vector<double> lengths;
};

void PrintTo(const LengthsCase& c, std::ostream* out)
{
    *out << c.name;
}

class SegmentLengths : public ::testing::TestWithParam<LengthsCase> {};

TEST_P(SegmentLengths, AreTheDistancesFromEachPointToTheNext)
{
    const std::vector<double> lengths = segment_lengths(GetParam().points);
    // Guards the indexing in the loop, which would run past the expected lengths if more came
    // back.
    ASSERT_EQ(lengths.size(), GetParam().lengths.size());
    // EXPECT_DOUBLE_EQ allows four units in the last place, enough for the rounding of a square
    // root.
    for (std::size_t i = 0; i < lengths.size(); ++i)
        EXPECT_DOUBLE_EQ(lengths[i], GetParam().lengths[i]) << i;
}

// A chain of n points has n - 1 lengths, and both no points and one point give none. In
// "Diagonals" the steps are (3,4), (0,0) and (-6,-8), so the lengths are 5, 0 and 10: a repeated
// point keeps its zero length instead of being dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentLengths,
    ::testing::Values(LengthsCase{"NoPoints", {}, {}},
                      LengthsCase{"OnePoint", {{4, 4}}, {}},
                      LengthsCase{"AlongALine", {{0, 0}, {10, 0}, {30, 0}, {60, 0}}, {10, 20, 30}},
                      LengthsCase{"Diagonals", {{0, 0}, {3, 4}, {3, 4}, {-3, -4}}, {5, 0, 10}},
                      LengthsCase{"Fractions", {{0.5, 0.5}, {1.5, 1.5}}, {std::sqrt(2.0)}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vantrel
