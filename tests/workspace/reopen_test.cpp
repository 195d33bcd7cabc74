// A saved measurement opened again: the program's own files in both
// languages, with and without a byte-order mark, a photograph moved beside
// the file or to be chosen, and files that hold no measurement.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "measurement/results_table.h"
#include "test_support.h"
#include "workspace/chain_results.h"
#include "workspace/photograph_points.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDataDir;
using testing::EnteredRig;

void write_text(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path().empty() ? fs::path(".") : path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Five points clicked on pics/flower.jpg; the CSV as "Save results" writes it.
std::string measured_csv(EnteredRig& rig, bool english)
{
    for (int x : {100, 260, 400, 620, 700})
        rig.click(x, 300 + x % 11);
    return results_csv(chain_results(rig.workspace), english);
}

void expect_same_points(const std::vector<PointF>& got, const std::vector<PointF>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 0.006) << i;  // saved with two decimals
        EXPECT_NEAR(got[i].y, want[i].y, 0.006) << i;
    }
}

struct OwnFileCase {
    const char* name;
    bool english;
    bool mark;  // the byte-order mark the program writes
};

class ReopenOwnFile : public ::testing::TestWithParam<OwnFileCase> {};

// Saved, another picture, reopened: the same picture, the same chain, and
// after Start the same values; the chain is an ordinary one.
TEST_P(ReopenOwnFile, PutsTheChainBackOnItsPicture)
{
    ScratchDataDir data;
    EnteredRig rig;
    std::string csv = measured_csv(rig, GetParam().english);
    if (!GetParam().mark)
        csv.erase(0, 3);
    const std::vector<PointF> saved = photograph_points(rig.workspace.chain(), rig.workspace.picture());
    rig.workspace.start_btn_wrap();
    rig.ticks_until_idle();
    const std::string values = rig.ui.variance + rig.ui.mean + rig.ui.coef;
    write_text("saved/measurement.csv", csv);

    rig.workspace.image_next(1);
    rig.ticks_until_idle();
    ASSERT_NE(rig.workspace.picture().img_name(), "pics/flower.jpg");
    rig.workspace.open_measurement("saved/measurement.csv", PictureArrival::upload);
    rig.ticks_until_idle();
    EXPECT_TRUE(rig.ui.errors.empty()) << rig.ui.errors.front();
    EXPECT_EQ(rig.workspace.picture().img_name(), "pics/flower.jpg");
    expect_same_points(photograph_points(rig.workspace.chain(), rig.workspace.picture()), saved);
    EXPECT_FALSE(rig.workspace.chain().points_fixed());

    rig.workspace.start_btn_wrap();
    rig.ticks_until_idle();
    EXPECT_EQ(rig.ui.variance + rig.ui.mean + rig.ui.coef, values);
    // Undone after Start, then point by point: an ordinary chain's history.
    EXPECT_TRUE(rig.workspace.undo());
    EXPECT_TRUE(rig.workspace.undo());
    EXPECT_EQ(rig.workspace.chain().size(), saved.size() - 1);
}

INSTANTIATE_TEST_SUITE_P(Files, ReopenOwnFile,
                         ::testing::Values(OwnFileCase{"Russian", false, true}, OwnFileCase{"English", true, true},
                                           OwnFileCase{"RussianWithoutMark", false, false},
                                           OwnFileCase{"EnglishWithoutMark", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The photograph moved: found beside the measurement, by its path as saved
// or by its name alone.
TEST(Reopen, FindsAMovedPhotographBesideTheFile)
{
    ScratchDataDir data;
    EnteredRig rig;
    std::string csv = measured_csv(rig, false);
    const std::vector<PointF> saved = photograph_points(rig.workspace.chain(), rig.workspace.picture());
    // Saved where the class's computer kept it; now beside the file.
    const std::string moved = "/nowhere/on/this/computer/flower.jpg";
    for (std::size_t at; (at = csv.find("pics/flower.jpg")) != std::string::npos;)
        csv.replace(at, std::string("pics/flower.jpg").size(), moved);
    write_text("handed_in/measurement.csv", csv);
    fs::copy_file("pics/flower.jpg", "handed_in/flower.jpg");
    rig.workspace.clear_chain();
    rig.workspace.open_measurement("handed_in/measurement.csv", PictureArrival::drop);
    rig.ticks_until_idle();
    EXPECT_TRUE(rig.ui.errors.empty());
    EXPECT_EQ(rig.workspace.picture().img_name(), "handed_in/flower.jpg");
    expect_same_points(photograph_points(rig.workspace.chain(), rig.workspace.picture()), saved);
}

// The scale set on the photograph comes back with the chain, so the steps
// read in millimetres again.
TEST(Reopen, BringsBackTheScaleSavedWithIt)
{
    ScratchDataDir data;
    EnteredRig rig;
    rig.workspace.begin_scale_line();
    rig.ui.next_length = KnownLength{5.0, LengthUnit::cm};
    rig.workspace.left_press(100, 100);
    rig.workspace.pointer_drag(500, 400);
    rig.workspace.left_release(500, 400);
    const std::optional<PhotoScale> set = rig.workspace.photo_scale();
    ASSERT_TRUE(set);
    write_text("m.csv", measured_csv(rig, false));

    rig.workspace.image_next(1);
    rig.ticks_until_idle();
    rig.workspace.open_measurement("m.csv", PictureArrival::upload);
    rig.ticks_until_idle();
    ASSERT_EQ(rig.workspace.picture().img_name(), "pics/flower.jpg");
    const std::optional<PhotoScale> reopened = rig.workspace.photo_scale();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->unit, LengthUnit::cm);
    EXPECT_NEAR(reopened->pixels_per_unit, set->pixels_per_unit, 5e-5);  // saved with four decimals
}

// Nowhere to be found: the program says so and asks for it; cancelled,
// nothing changes.
TEST(Reopen, AsksForAPhotographFoundNowhere)
{
    ScratchDataDir data;
    EnteredRig rig;
    std::string csv = measured_csv(rig, true);
    for (std::size_t at; (at = csv.find("pics/flower.jpg")) != std::string::npos;)
        csv.replace(at, std::string("pics/flower.jpg").size(), "lost.jpg");
    write_text("m.csv", csv);
    const std::size_t clicked = rig.workspace.chain().size();
    rig.workspace.open_measurement("m.csv", PictureArrival::upload);
    ASSERT_EQ(rig.ui.errors.size(), 1u);
    EXPECT_NE(rig.ui.errors[0].find("lost.jpg"), std::string::npos);
    EXPECT_EQ(rig.workspace.chain().size(), clicked);

    rig.ui.next_file = "pics/flower.jpg";
    rig.workspace.open_measurement("m.csv", PictureArrival::upload);
    rig.ticks_until_idle();
    EXPECT_EQ(rig.workspace.picture().img_name(), "pics/flower.jpg");
    EXPECT_EQ(rig.workspace.chain().size(), clicked);
}

struct RefusedCase {
    const char* name;
    std::string text;
    const char* russian;  // what the message says, in part
};

class ReopenRefused : public ::testing::TestWithParam<RefusedCase> {};

// A file that holds no measurement: a message in the interface's language,
// and the chain on screen stays.
TEST_P(ReopenRefused, SaysWhyAndLosesNothing)
{
    ScratchDataDir data;
    EnteredRig rig;
    rig.click(100, 100);
    rig.click(300, 200);
    write_text("bad.csv", GetParam().text);
    rig.workspace.open_measurement("bad.csv", PictureArrival::upload);
    rig.ticks_until_idle();
    ASSERT_EQ(rig.ui.errors.size(), 1u);
    EXPECT_NE(rig.ui.errors[0].find("Не удалось открыть измерение bad.csv: "), std::string::npos) << rig.ui.errors[0];
    EXPECT_NE(rig.ui.errors[0].find(GetParam().russian), std::string::npos) << rig.ui.errors[0];
    EXPECT_EQ(rig.workspace.chain().size(), 2u);
    EXPECT_EQ(rig.workspace.picture().img_name(), "pics/flower.jpg");
    rig.session.english = 1;
    rig.workspace.open_measurement("bad.csv", PictureArrival::upload);
    EXPECT_NE(rig.ui.errors.back().find("Could not open the measurement bad.csv: "), std::string::npos);
}

const std::string kPointHeader = "Picture,x in the photograph (px),y in the photograph (px)\n";

INSTANTIATE_TEST_SUITE_P(
    Files, ReopenRefused,
    ::testing::Values(
        RefusedCase{"NotAMeasurement", "name,mark\nAnna,5\n", "это не сохранённое измерение"},
        RefusedCase{"MissingYColumn", "Picture,x in the photograph (px)\npics/flower.jpg,3\n",
                    "это не сохранённое измерение"},
        RefusedCase{"NoPoints", kPointHeader, "нет цепочки"},
        RefusedCase{"OnePoint", kPointHeader + "pics/flower.jpg,3,4\n", "нет цепочки"},
        RefusedCase{"NotANumber", kPointHeader + "pics/flower.jpg,3,4\npics/flower.jpg,abc,4\n", "не числа"},
        RefusedCase{"DecimalComma", kPointHeader + "pics/flower.jpg,3,4\npics/flower.jpg,\"5,5\",4\n", "не числа"},
        RefusedCase{"NoPicture", "x in the photograph (px),y in the photograph (px)\n1,2\n3,4\n", "не указан снимок"},
        RefusedCase{"NotText", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "не текстовая таблица"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Reopen, AMissingFileIsSaidSo)
{
    ScratchDataDir data;
    EnteredRig rig;
    rig.workspace.open_measurement("no-such.csv", PictureArrival::upload);
    ASSERT_EQ(rig.ui.errors.size(), 1u);
    EXPECT_NE(rig.ui.errors[0].find("файл не найден"), std::string::npos) << rig.ui.errors[0];
}

// Ctrl+O's dialog, a drop and the command line take a CSV file as a measurement.
TEST(Reopen, UploadsAndDropsOfACsvFileOpenTheMeasurement)
{
    ScratchDataDir data;
    EnteredRig rig;
    write_text("m.csv", measured_csv(rig, false));
    const std::size_t points = rig.workspace.chain().size();
    rig.workspace.clear_chain();
    rig.ui.next_file = "m.csv";
    rig.workspace.load_img(std::nullopt);
    rig.ticks_until_idle();
    EXPECT_EQ(rig.workspace.chain().size(), points);
    rig.workspace.clear_chain();
    rig.workspace.open_pictures({"pics/flower.jpg", "M.CSV"}, PictureArrival::drop);
    rig.ticks_until_idle();
    ASSERT_EQ(rig.ui.errors.size(), 1u) << "M.CSV is not m.csv";
    EXPECT_NE(rig.ui.errors[0].find("M.CSV"), std::string::npos);
}

}  // namespace
}  // namespace vantrel
