// Regions of a photograph at full resolution and stretched: both the ones
// cropped from the rows kept in memory (decode_region) and the decoder
// module's decode of a region alone, against the whole upright photograph
// decoded as a working copy at its own size.

#include "pictures/photograph_region.h"

#include <gtest/gtest.h>
#include <vips/vips8>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "pictures/decoder_library.h"
#include "pictures/lanczos.h"
#include "pictures/picture_io.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using vips::VImage;

// The photograph kept for the regions of the tests below.
PhotographRegions regions;

// The two ways to a region: from the kept rows, or the module's own.
enum class Way { kept, module };

Picture region_by(Way way, const std::string& path, PixelRect region, int out_width,
                  int out_height, std::stop_token stop = {})
{
    if (way == Way::kept)
        return regions.decode_region(path, region, out_width, out_height, std::move(stop));
    return decoder_library().decode_region(path, region, out_width, out_height, std::move(stop));
}

const char* way_name(Way way) { return way == Way::kept ? "kept" : "module"; }

class PhotographRegion : public ::testing::Test {
protected:
    PhotographRegion()
    {
        static const bool started = VIPS_INIT("photograph_region_test") == 0;
        EXPECT_TRUE(started);
        std::random_device rd;
        folder_ = fs::temp_directory_path() / ("vantrel-region-" + std::to_string(rd()));
        fs::create_directories(folder_);
        regions.forget_photograph();
    }
    ~PhotographRegion() override
    {
        regions.forget_photograph();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Writes a stored_width x stored_height picture of a pattern that tells
    // every pixel from its neighbours (a gradient with a grain of up to
    // `grain_depth` over it, `seed` choosing the grain), with the EXIF
    // orientation given.
    std::string write_photograph(const std::string& name, int stored_width, int stored_height,
                                 int orientation = 1, int seed = 1, int grain_depth = 40)
    {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> grain(-grain_depth, grain_depth);
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < stored_height; ++y) {
            for (int x = 0; x < stored_width; ++x) {
                pixels.push_back(std::uint8_t(std::clamp(x * 200 / stored_width + 30 + grain(random), 0, 255)));
                pixels.push_back(std::uint8_t(std::clamp(y * 200 / stored_height + 30 + grain(random), 0, 255)));
                pixels.push_back(std::uint8_t(std::clamp(128 + grain(random), 0, 255)));
            }
        }
        VImage image = VImage::new_from_memory(pixels.data(), pixels.size(), stored_width,
                                               stored_height, 3, VIPS_FORMAT_UCHAR)
                           .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
                           .copy_memory();
        if (orientation != 1)
            image.set(VIPS_META_ORIENTATION, orientation);
        const std::string path = (folder_ / name).string();
        // Written aside and moved in, so a rewrite is a new file at once.
        const std::string aside = path + ".new" + fs::path(name).extension().string();
        image.write_to_file(aside.c_str(), name.ends_with(".jpg") ? VImage::option()->set("Q", 95)
                                                                    : nullptr);
        fs::rename(aside, path);
        return path;
    }

    std::string file(const std::string& name) const { return (folder_ / name).string(); }

private:
    fs::path folder_;
};

// The upright photograph at its own size, decoded the program's usual way.
Picture whole_photograph(const std::string& path)
{
    return decode_working_copy(path, 100000);
}

Picture crop(const Picture& picture, const PixelRect& r)
{
    Picture out{r.width, r.height, 3, {}};
    for (int y = r.y; y < r.bottom(); ++y) {
        const auto row = picture.pixels.begin() + (std::size_t(y) * picture.width + r.x) * 3;
        out.pixels.insert(out.pixels.end(), row, row + std::size_t(r.width) * 3);
    }
    return out;
}

int worst_difference(const Picture& a, const Picture& b)
{
    int worst = 0;
    for (std::size_t i = 0; i < std::min(a.pixels.size(), b.pixels.size()); ++i)
        worst = std::max(worst, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
    return worst;
}

// The largest mean, over the three channels, of a's samples less b's: near
// 0 unless one is shifted against the other along the photograph's
// gradients (red grows to the right, green downwards, as stored).
double mean_difference(const Picture& a, const Picture& b)
{
    double worst = 0;
    for (int channel = 0; channel < 3; ++channel) {
        double sum = 0;
        for (std::size_t i = channel; i < std::min(a.pixels.size(), b.pixels.size()); i += 3)
            sum += int(a.pixels[i]) - int(b.pixels[i]);
        const double mean = a.pixels.empty() ? 0.0 : sum / double(a.pixels.size() / 3);
        worst = std::abs(mean) > std::abs(worst) ? mean : worst;
    }
    return worst;
}

void expect_picture(const Picture& out, int width, int height, const Picture& photograph)
{
    EXPECT_EQ(out.width, width);
    EXPECT_EQ(out.height, height);
    EXPECT_EQ(out.channels, 3);
    EXPECT_EQ(out.pixels.size(), std::size_t(width) * height * 3);
    EXPECT_EQ(out.file_width, photograph.width);
    EXPECT_EQ(out.file_height, photograph.height);
}

// ------------------------------------------------- full resolution, upright

struct FullCase {
    const char* name;
    const char* file;
    int orientation;
    int tolerance;  // PNG is exact; JPEG is decoded by the same libjpeg either way
};

void PrintTo(const FullCase& c, std::ostream* os) { *os << c.name; }

const std::vector<FullCase> kFullCases = {
    {"png", "p.png", 1, 0},           {"jpeg", "p.jpg", 1, 2},
    {"jpeg_mirrored", "p.jpg", 2, 2}, {"jpeg_half_turn", "p.jpg", 3, 2},
    {"jpeg_flipped", "p.jpg", 4, 2},  {"jpeg_transposed", "p.jpg", 5, 2},
    {"jpeg_quarter_clockwise", "p.jpg", 6, 2},
    {"jpeg_transverse", "p.jpg", 7, 2},
    {"jpeg_quarter_anticlockwise", "p.jpg", 8, 2},
};

class FullResolution : public PhotographRegion, public ::testing::WithParamInterface<FullCase> {};

TEST_P(FullResolution, RegionsAreTheCropsOfTheUprightPhotograph)
{
    const FullCase& c = GetParam();
    // Stored 97 x 61: an odd size, and one whose sides an orientation swaps.
    const std::string path = write_photograph(c.file, 97, 61, c.orientation);
    const Picture whole = whole_photograph(path);
    ASSERT_EQ(whole.width, c.orientation >= 5 ? 61 : 97);
    const int w = whole.width, h = whole.height;
    // In this order the kept rows go from the top part to the whole.
    const std::vector<PixelRect> regions = {
        {0, 0, 20, 10},                 // top left
        {w / 3, h / 4, w / 3, h / 3},   // inside
        {w - 17, h - 9, 17, 9},         // bottom right corner
        {0, 0, w, h},                   // everything
        {w - 1, 0, 1, h},               // last column
    };
    for (const Way way : {Way::kept, Way::module}) {
        for (const PixelRect& r : regions) {
            const Picture out = region_by(way, path, r, r.width, r.height);
            SCOPED_TRACE(std::string(way_name(way)) + " region " + std::to_string(r.x) + "," +
                         std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
                         std::to_string(r.height));
            expect_picture(out, r.width, r.height, whole);
            EXPECT_LE(worst_difference(out, crop(whole, r)), c.tolerance);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FullResolution, ::testing::ValuesIn(kFullCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --------------------------------------------------------------- stretched

struct StretchCase {
    const char* name;
    const char* file;
    PixelRect region;
    int out_width, out_height;
    int tolerance;         // of any sample
    double mean_tolerance;  // of the mean difference
    int orientation = 1;
};

void PrintTo(const StretchCase& c, std::ostream* os) { *os << c.name; }

// The photograph is stored 240 x 160, a gradient of under one level a
// pixel with a light grain. Shrinking a JPEG region to half or less lets
// libjpeg shrink it on load, which averages where Lanczos weighs: each
// sample may differ more, but the mean stays put unless the region is
// misplaced (a quarter of a shrunk pixel off moves it by over a level).
const std::vector<StretchCase> kStretchCases = {
    {"enlarged", "s.png", {30, 20, 40, 30}, 100, 75, 2, 0.1},
    {"enlarged_unevenly", "s.png", {200, 150, 40, 10}, 77, 61, 2, 0.1},
    {"shrunk_a_little", "s.png", {10, 10, 150, 100}, 101, 77, 2, 0.1},
    {"to_one_pixel", "s.png", {5, 7, 9, 3}, 1, 1, 2, 0.1},
    {"jpeg_enlarged", "s.jpg", {61, 33, 47, 29}, 141, 87, 2, 0.1},
    {"jpeg_shrunk_on_load_by_2", "s.jpg", {16, 8, 160, 96}, 80, 48, 12, 0.5},
    {"jpeg_shrunk_on_load_by_2_off_the_grid", "s.jpg", {17, 9, 161, 97}, 80, 48, 12, 0.5},
    {"jpeg_shrunk_on_load_by_8_off_the_grid", "s.jpg", {13, 7, 211, 149}, 25, 17, 12, 1.0},
    // Upright 160 x 240: shrunk by 4 as stored, 141 x 101 to 35 x 25.
    {"jpeg_turned_shrunk_on_load_by_4_off_the_grid", "s.jpg", {9, 21, 101, 141}, 25, 35, 12, 0.5, 6},
    {"jpeg_turned_enlarged", "s.jpg", {150, 3, 10, 20}, 31, 43, 2, 0.1, 8},
};

class Stretched : public PhotographRegion, public ::testing::WithParamInterface<StretchCase> {};

TEST_P(Stretched, RegionsComeAtTheExactSizeAsTheirCropStretched)
{
    const StretchCase& c = GetParam();
    const std::string path = write_photograph(c.file, 240, 160, c.orientation, 1, 8);
    const Picture whole = whole_photograph(path);
    const Picture crop_of_whole = crop(whole, c.region);
    const Picture expected = stretch_picture(crop_of_whole, c.out_width, c.out_height);
    for (const Way way : {Way::kept, Way::module}) {
        SCOPED_TRACE(way_name(way));
        const Picture out = region_by(way, path, c.region, c.out_width, c.out_height);
        expect_picture(out, c.out_width, c.out_height, whole);
        EXPECT_LE(worst_difference(out, expected), c.tolerance);
        EXPECT_LE(std::abs(mean_difference(out, expected)), c.mean_tolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Regions, Stretched, ::testing::ValuesIn(kStretchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StretchSpan, TheWholePictureAsTheAreaIsTheStretch)
{
    std::vector<std::uint8_t> in(37 * 23 * 3);
    std::mt19937 random(3);
    for (auto& sample : in)
        sample = std::uint8_t(random());
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{37, 23}, {80, 9}, {5, 51}}) {
        const Picture span = lanczos::stretch_span(in.data(), 37, 23, 0, 0, 37, 23, w, h);
        const Picture plain = lanczos::stretch_samples(in.data(), 37, 23, 3, w, h);
        EXPECT_EQ(span.pixels, plain.pixels) << w << "x" << h;
    }
}

// ------------------------------------------------------ the kept photograph

TEST_F(PhotographRegion, AChangedFileIsDecodedAgain)
{
    const std::string path = write_photograph("c.png", 60, 40, 1, 1);
    const PixelRect region{10, 10, 20, 20};
    const Picture before = regions.decode_region(path, region, 20, 20);
    write_photograph("c.png", 60, 40, 1, 2);
    const Picture after = regions.decode_region(path, region, 20, 20);
    EXPECT_EQ(after.pixels, crop(whole_photograph(path), region).pixels);
    EXPECT_NE(after.pixels, before.pixels);
}

// Overwrites the file's bytes in place with others and puts its time back:
// to a look at the file it has not changed, so a region that still comes
// out right came from the rows kept in memory.
void spoil_unnoticed(const std::string& path)
{
    const auto time = fs::last_write_time(path);
    const auto size = fs::file_size(path);
    std::fstream(path, std::ios::in | std::ios::out | std::ios::binary)
        << std::string(size, 'x');
    fs::last_write_time(path, time);
}

TEST_F(PhotographRegion, RegionsAboveTheKeptRowsComeFromMemoryAndBelowThemFromTheFile)
{
    const std::string path = write_photograph("k.png", 60, 40);
    const Picture whole = whole_photograph(path);
    regions.decode_region(path, {0, 0, 60, 20}, 60, 20);
    spoil_unnoticed(path);
    const PixelRect above{10, 5, 30, 15};
    EXPECT_EQ(regions.decode_region(path, above, 30, 15).pixels, crop(whole, above).pixels);
    EXPECT_THROW(regions.decode_region(path, {10, 15, 30, 10}, 30, 10), PictureError);
}

TEST_F(PhotographRegion, APhotographKeptAheadHasEveryRegionInMemory)
{
    const std::string path = write_photograph("a.jpg", 60, 40, 6);
    const Picture whole = whole_photograph(path);
    regions.keep_photograph(path);
    spoil_unnoticed(path);
    for (const PixelRect& r : {PixelRect{0, 0, 40, 60}, PixelRect{3, 50, 30, 10}})
        EXPECT_EQ(regions.decode_region(path, r, r.width, r.height).pixels, crop(whole, r).pixels);
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(regions.keep_photograph(path, stop.get_token()), DecodeCancelled);
}

TEST_F(PhotographRegion, AnotherFileTakesThePlaceOfTheKeptOne)
{
    const std::string first = write_photograph("a.png", 60, 40, 1, 1);
    const std::string second = write_photograph("b.png", 50, 45, 1, 2);
    for (const std::string& path : {first, second, first}) {
        const PixelRect region{5, 30, 40, 10};
        EXPECT_EQ(regions.decode_region(path, region, 40, 10).pixels,
                  crop(whole_photograph(path), region).pixels)
            << path;
    }
}

TEST_F(PhotographRegion, TransparencyIsFlattenedOverWhite)
{
    // Left half transparent, right half opaque red.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const std::uint8_t opaque = x < 20 ? 0 : 255;
            pixels.insert(pixels.end(), {std::uint8_t(x < 20 ? 10 : 255), 0, 0, opaque});
        }
    }
    const std::string path = file("alpha.png");
    VImage::new_from_memory(pixels.data(), pixels.size(), 40, 30, 4, VIPS_FORMAT_UCHAR)
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
        .write_to_file(path.c_str());
    const PixelRect region{10, 5, 20, 20};
    for (const Way way : {Way::kept, Way::module}) {
        const Picture out = region_by(way, path, region, 20, 20);
        ASSERT_EQ(out.channels, 3) << way_name(way);
        const std::vector<std::uint8_t> white{255, 255, 255}, red{255, 0, 0};
        EXPECT_EQ(std::vector<std::uint8_t>(out.pixels.begin(), out.pixels.begin() + 3), white)
            << way_name(way);
        EXPECT_EQ(std::vector<std::uint8_t>(out.pixels.end() - 3, out.pixels.end()), red)
            << way_name(way);
    }
}

// ---------------------------------------------------------------- refusals

struct OutsideCase {
    const char* name;
    PixelRect region;
};

void PrintTo(const OutsideCase& c, std::ostream* os) { *os << c.name; }

// The photograph is 60 x 40.
const std::vector<OutsideCase> kOutsideCases = {
    {"left_of_it", {-1, 0, 10, 10}},      {"above_it", {0, -1, 10, 10}},
    {"past_the_right", {51, 0, 10, 10}},  {"past_the_bottom", {0, 31, 10, 10}},
    {"wider_than_it", {0, 0, 61, 40}},    {"taller_than_it", {0, 0, 60, 41}},
    {"no_width", {0, 0, 0, 10}},          {"no_height", {0, 0, 10, 0}},
    {"far_out", {2'000'000'000, 2'000'000'000, 2'000'000'000, 2'000'000'000}},
};

class OutsideThePhotograph : public PhotographRegion,
                             public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(OutsideThePhotograph, IsRefused)
{
    const std::string path = write_photograph("o.png", 60, 40);
    const PixelRect region = GetParam().region;
    EXPECT_THROW(region_by(Way::module, path, region, 10, 10), std::invalid_argument);
    // Before anything is kept, and once the whole photograph is.
    EXPECT_THROW(region_by(Way::kept, path, region, 10, 10), std::invalid_argument);
    region_by(Way::kept, path, {0, 39, 1, 1}, 1, 1);
    EXPECT_THROW(region_by(Way::kept, path, region, 10, 10), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(Regions, OutsideThePhotograph, ::testing::ValuesIn(kOutsideCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhotographRegion, AnEmptyOutputIsRefused)
{
    const std::string path = write_photograph("e.png", 60, 40);
    for (const Way way : {Way::kept, Way::module}) {
        EXPECT_THROW(region_by(way, path, {0, 0, 10, 10}, 0, 10), std::invalid_argument);
        EXPECT_THROW(region_by(way, path, {0, 0, 10, 10}, 10, -1), std::invalid_argument);
    }
}

TEST_F(PhotographRegion, AStopAskedForBeforeEndsItWithDecodeCancelled)
{
    const std::string path = write_photograph("s.jpg", 60, 40);
    std::stop_source stop;
    stop.request_stop();
    for (const Way way : {Way::kept, Way::module})
        EXPECT_THROW(region_by(way, path, {0, 0, 10, 10}, 10, 10, stop.get_token()), DecodeCancelled)
            << way_name(way);
    // Also when the rows it needs are kept already.
    regions.decode_region(path, {0, 0, 60, 40}, 60, 40);
    EXPECT_THROW(regions.decode_region(path, {0, 0, 10, 10}, 10, 10, stop.get_token()), DecodeCancelled);
}

TEST_F(PhotographRegion, AFileThatIsNoPictureIsAPictureError)
{
    const std::string path = file("not.jpg");
    std::ofstream(path) << "these bytes are no picture at all";
    for (const Way way : {Way::kept, Way::module})
        EXPECT_THROW(region_by(way, path, {0, 0, 1, 1}, 1, 1), PictureError) << way_name(way);
    EXPECT_THROW(regions.decode_region(file("missing.jpg"), {0, 0, 1, 1}, 1, 1), PictureError);
}

}  // namespace
}  // namespace vantrel
