// The same photograph measured on screens of different shapes gives the
// same periodicity coefficient: the demonstration's chain on flower.jpg, and
// a chain clicked on the features of a portrait photograph.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "test_support.h"
#include "measurement/distance.h"
#include "workspace/picture_placement.h"

namespace vantrel {
namespace {

using testing::ScratchDataDir;
using testing::WorkspaceRig;

// The canvas the workspace page gives at each page size (measured from the
// real page's layout: the control column keeps its width, the histogram
// takes a sixth of the height).
struct Screen {
    const char* page;
    int canvas_w, canvas_h;
};
const Screen kScreens[] = {
    {"1280 x 720", 862, 590},  {"1920 x 1080", 1502, 890}, {"1366 x 768", 948, 630},
    {"1100 x 1000", 682, 823}, {"2560 x 1440", 2042, 1190},
};

// Both chains land within this of each other on every screen, and of the
// coefficient of the features' own distances on the photograph.
constexpr double kAgreement = 0.005;

// 1 - variance / mean^2 of the segment lengths of a chain, unrounded.
double coefficient_of(const std::vector<PointF>& chain)
{
    std::vector<double> lengths;
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        lengths.push_back(dist(chain[i].x, chain[i].y, chain[i + 1].x, chain[i + 1].y));
    double mean = 0, variance = 0;
    for (double length : lengths)
        mean += length / lengths.size();
    for (double length : lengths)
        variance += (length - mean) * (length - mean) / lengths.size();
    return 1 - variance / (mean * mean);
}

// Straightens the chain in place at full speed; the coefficient shown.
double straighten(WorkspaceRig& rig)
{
    rig.workspace.speed_wrap(1000);
    rig.workspace.start_btn_wrap();
    rig.ticks_until_idle();
    EXPECT_TRUE(rig.workspace.chain().lengths_rescaled());
    return rig.workspace.results().coef();
}

void expect_agreement(const std::vector<double>& coefficients, double exact)
{
    const auto [low, high] = std::minmax_element(coefficients.begin(), coefficients.end());
    std::string shown;
    for (std::size_t i = 0; i < coefficients.size(); ++i)
        shown += std::string(kScreens[i].page) + ": " + std::to_string(coefficients[i]) + "  ";
    EXPECT_LE(*high - *low, kAgreement) << shown;
    for (double coefficient : coefficients)
        EXPECT_NEAR(coefficient, exact, kAgreement) << shown;
    ::testing::Test::RecordProperty("spread", std::to_string(*high - *low));
    std::printf("      spread %.4f, exact %.4f; %s\n", *high - *low, exact, shown.c_str());
}

// The real demonstration picture and cursor in the scratch folder.
void use_real_demonstration_files()
{
    namespace fs = std::filesystem;
    const fs::path data = VANTREL_DATA_DIR;
    fs::copy_file(data / "pics/flower.jpg", "pics/flower.jpg", fs::copy_options::overwrite_existing);
    fs::copy_file(data / "cursor.png", "cursor.png", fs::copy_options::overwrite_existing);
}

TEST(SameCoefficient, DemonstrationOnFlowerJpgOnEveryScreen)
{
    ScratchDataDir data;
    use_real_demonstration_files();
    std::vector<double> coefficients;
    for (const Screen& screen : kScreens) {
        WorkspaceRig rig(screen.canvas_w, screen.canvas_h);
        rig.session.costil = 1;
        rig.workspace.tick();
        rig.workspace.demo_start();
        rig.ticks_until_idle();
        EXPECT_EQ(rig.workspace.chain().points().size(), kDemoPresetPoints.size()) << screen.page;
        coefficients.push_back(straighten(rig));
    }
    // flower.jpg is 1280 x 720 itself, so the presets are its own pixels.
    expect_agreement(coefficients, coefficient_of({kDemoPresetPoints.begin(), kDemoPresetPoints.end()}));
}

TEST(SameCoefficient, ClickedChainOnAPortraitOnEveryScreen)
{
    ScratchDataDir data;
    testing::write_picture("portrait.jpg", 720, 1280);
    // Features of the photograph, in its own pixels: steps across and down,
    // unevenly spaced, so a picture stretched more one way than the other
    // would lengthen them by different factors.
    const std::vector<PointF> features{{150, 100}, {560, 160}, {470, 300}, {180, 420},
                                       {230, 520}, {590, 640}, {300, 700}, {350, 900},
                                       {610, 960}, {200, 1130}, {260, 1210}};
    std::vector<double> coefficients;
    for (const Screen& screen : kScreens) {
        WorkspaceRig rig(screen.canvas_w, screen.canvas_h);
        rig.ui.next_file = (data.path() / "portrait.jpg").string();
        rig.workspace.load_img(std::nullopt);
        const PicturePlacement shown(720, 1280, screen.canvas_w, screen.canvas_h);
        ASSERT_EQ(rig.workspace.placement(), shown);
        // Clicks land on whole pixels, the nearest to each feature as drawn.
        for (const PointF& feature : features) {
            const PointF at = shown.to_canvas(feature);
            rig.click(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
        }
        coefficients.push_back(straighten(rig));
    }
    expect_agreement(coefficients, coefficient_of(features));
}

}  // namespace
}  // namespace vantrel
