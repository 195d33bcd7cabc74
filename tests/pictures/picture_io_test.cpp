// Decoding photographs into working copies and stretching them to exact sizes.
// Every input file is written by the test itself into a temporary folder.

#include "pictures/picture_io.h"
#include "pictures/decoder_library.h"

#include <gtest/gtest.h>
#include <vips/vips8>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <numbers>
#include <optional>
#include <stop_token>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using vips::VImage;

// A folder of its own for each test, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        // A random number in the name keeps test programs that run at the same time out of each
        // other's folders.
        path_ = fs::temp_directory_path() / ("vantrel-picture-" + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~TempDir() {
        // With an error_code a failed removal is ignored, so the destructor does not throw.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // Takes the name as UTF-8 and gives back a full path. Nothing is created, so a case can also
    // ask for the path of a file that does not exist.
    std::string file(const std::string& name) const { return (path_ / fs::u8path(name)).string(); }

private:
    fs::path path_;
};

void start_vips_for_fixtures() {
    // A static local is initialised once, so libvips is started a single time however many tests
    // and helpers call this. ASSERT_TRUE needs a void function and returns from this one alone, so
    // a caller still runs on after a failure.
    static const bool started = VIPS_INIT("picture_io_test") == 0;
    ASSERT_TRUE(started);
}

using Rgba = std::array<std::uint8_t, 4>;

// A picture whose every pixel is computed by `colour(x, y)`.
Picture painted_picture(int width, int height, int channels,
                        const std::function<Rgba(int, int)>& colour) {
    Picture p{width, height, channels, {}};
    p.pixels.reserve(std::size_t(width) * height * channels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Called once per pixel, row by row from the top left. Callbacks that draw from a
            // seeded generator depend on that order to paint the same picture each time.
            const Rgba c = colour(x, y);
            // A picture with three channels drops the fourth number, so callers may leave 0 there.
            // One channel would keep the first number alone.
            p.pixels.insert(p.pixels.end(), c.begin(), c.begin() + channels);
        }
    }
    return p;
}

Picture flat_picture(int width, int height, int channels, Rgba colour) {
    return painted_picture(width, height, channels, [&](int, int) { return colour; });
}

// The largest difference of any sample between two pictures of one size,
// and the sample where it is.
std::pair<int, std::size_t> worst_difference(const Picture& a, const Picture& b) {
    // Reads `b` up to the length of `a`, so `b` must be at least as long; callers compare the
    // sizes first. Among equal differences the earliest sample is kept. In an RGB picture, sample
    // 10 is pixel 3, channel 1.
    std::pair<int, std::size_t> worst{0, 0};
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const int diff = std::abs(int(a.pixels[i]) - int(b.pixels[i]));
        if (diff > worst.first) worst = {diff, i};
    }
    return worst;
}

// The result owns its pixels through copy_memory, so it outlives the Picture it came from:
// half_transparent returns such an image after its painted picture is gone. Three or four channels
// are tagged as sRGB and fewer as grey, since the encoders go by that tag.
VImage as_image(const Picture& p) {
    start_vips_for_fixtures();
    // copy() detaches the image from the caller's buffer.
    return VImage::new_from_memory(const_cast<std::uint8_t*>(p.pixels.data()), p.pixels.size(),
                                   p.width, p.height, p.channels, VIPS_FORMAT_UCHAR)
        .copy(VImage::option()->set("interpretation",
                                    p.channels >= 3 ? VIPS_INTERPRETATION_sRGB
                                                    : VIPS_INTERPRETATION_B_W))
        .copy_memory();
}

// libvips picks the encoder from the end of the name. Writing to the path plus suffix and renaming
// afterwards gives a file of known format under any name at all, such as "no extension [copy]",
// which is first written as "no extension [copy].jpg".
void save(const VImage& image, const std::string& path, const char* suffix,
          vips::VOption* options = nullptr) {
    image.write_to_file((path + suffix).c_str(), options);
    // On POSIX systems the rename replaces a file already there, so a loop may save to the same
    // path again.
    fs::rename(path + suffix, fs::u8path(path));
}

// Channels the picture does not have keep their starting values, so an RGB pixel reads as opaque.
// Nothing checks the range: x and y must lie inside the picture. In an RGB picture 40 wide, (2, 1)
// starts at sample (40 + 2) * 3 = 126.
Rgba pixel(const Picture& p, int x, int y) {
    Rgba c{0, 0, 0, 255};
    const std::size_t at = (std::size_t(y) * p.width + x) * p.channels;
    for (int i = 0; i < p.channels; ++i) c[i] = p.pixels[at + i];
    return c;
}

// Compares the first `channels` numbers and ignores the rest, which is why expected RGB colours
// end in an arbitrary 0. A tolerance of 0 asks for an exact match.
void expect_near(const Rgba& actual, const Rgba& expected, int tolerance, int channels,
                 const std::string& where) {
    for (int i = 0; i < channels; ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << where << ", channel " << i;
    }
}

void expect_consistent(const Picture& p) {
    EXPECT_EQ(p.pixels.size(), std::size_t(p.width) * p.height * p.channels);
}

// ---------------------------------------------------------------- stretching

struct StretchCase {
    const char* name;
    int from_width, from_height;
    int to_width, to_height;
    int channels;
};

// Gathers the sizes where resampling arithmetic slips most easily: sides of one pixel, 3000 pixels
// into one and back, sides that differ by one, and one direction shrinking while the other grows.
const std::vector<StretchCase> kStretchCases = {
    {"same_size", 40, 30, 40, 30, 3},
    {"to_one_pixel", 37, 23, 1, 1, 3},
    {"one_pixel_to_one_pixel", 1, 1, 1, 1, 3},
    {"one_pixel_enlarged", 1, 1, 9, 5, 3},
    {"odd_shrink", 641, 479, 333, 101, 3},
    {"odd_enlarge", 7, 5, 333, 101, 3},
    {"working_copy_to_full_hd", 2560, 1707, 1920, 1080, 3},
    {"shrink_wide_enlarge_tall", 300, 20, 31, 97, 3},
    {"enlarge_wide_shrink_tall", 20, 300, 97, 31, 3},
    {"row_to_dot", 3000, 1, 1, 1, 3},
    {"dot_to_row", 1, 1, 3000, 1, 3},
    {"column_to_row", 1, 3000, 3000, 1, 3},
    {"row_to_column", 3000, 1, 1, 3000, 3},
    {"wide_to_narrow", 3000, 2, 1, 2, 3},
    {"off_by_rounding", 1000, 999, 999, 998, 3},
    {"rgba_odd_shrink", 641, 479, 333, 101, 4},
    {"rgba_enlarge", 9, 7, 90, 90, 4},
    {"rgba_to_one_pixel", 50, 50, 1, 1, 4},
    {"rgba_extreme", 1, 2000, 2000, 1, 4},
};

void PrintTo(const StretchCase& c, std::ostream* os) { *os << c.name; }

class StretchSize : public ::testing::TestWithParam<StretchCase> {};

// Every output sample is a weighted sum of equal inputs, so it equals the input only if the
// weights add up to one after all rounding. Even one level of drift counts as a failure.
TEST_P(StretchSize, GivesExactSizeAndKeepsAFlatColourFlat) {
    const StretchCase& c = GetParam();
    // With four channels the colour is opaque, so alpha has to stay at exactly 255 as well. With
    // three, the last number is never read.
    const Rgba colour{200, 97, 13, c.channels == 4 ? std::uint8_t(255) : std::uint8_t(0)};
    const Picture out =
        stretch_picture(flat_picture(c.from_width, c.from_height, c.channels, colour), c.to_width,
                        c.to_height);
    ASSERT_EQ(out.width, c.to_width);
    ASSERT_EQ(out.height, c.to_height);
    ASSERT_EQ(out.channels, c.channels);
    ASSERT_EQ(out.pixels.size(), std::size_t(c.to_width) * c.to_height * c.channels);
    int off = 0;
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
        // Sample i belongs to channel i % channels: in RGB, sample 7 is channel 1 and must be 97.
        // Counting the misses gives one message rather than thousands.
        if (out.pixels[i] != colour[i % c.channels]) ++off;
    }
    EXPECT_EQ(off, 0) << "samples that left the flat colour";
}

INSTANTIATE_TEST_SUITE_P(Sizes, StretchSize, ::testing::ValuesIn(kStretchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain, slow Lanczos-3 to hold the fast one against: pixel centres
// aligned, the kernel widened by the shrink factor, edge samples repeated.
double lanczos3(double x) {
    // The formula would divide zero by zero here; 1 is its limit.
    if (x == 0.0) return 1.0;
    if (std::abs(x) >= 3.0) return 0.0;
    const double px = std::numbers::pi * x;
    // Negative between one and two pixels out: at 1.5 it is about -0.135. These negative parts are
    // why a resampled edge can overshoot the levels around it.
    return 3.0 * std::sin(px) * std::sin(px / 3.0) / (px * px);
}

// Works in two passes, first along the rows to the new width, then down the columns to the new
// height. The values between the passes stay in double, so rounding happens once, at the end.
Picture reference_stretch(const Picture& in, int width, int height) {
    const int c = in.channels;
    auto sample = [&](const std::vector<double>& img, int w, int x, int y, int ch) {
        return img[(std::size_t(y) * w + x) * c + ch];
    };
    // Gives the input positions and weights that make up output sample `i` along one direction.
    // Both passes use it, each with its own lengths.
    auto weights = [](int n_in, int n_out, int i) {
        const double scale = double(n_in) / n_out;
        // When shrinking, the kernel is stretched so that no input pixel is passed over. From 400
        // to 23 the factor is about 17.4, and each output sample reaches some 52 pixels to either
        // side. When enlarging it keeps its natural width.
        const double widen = std::max(1.0, scale);
        // Lines up pixel centres instead of corners. Going from 4 samples to 2, output 0 falls at
        // 0.5, midway between inputs 0 and 1, and output 1 falls at 2.5.
        const double centre = (i + 0.5) * scale - 0.5;
        std::vector<std::pair<int, double>> taps;
        double sum = 0.0;
        for (int j = int(std::floor(centre - 3.0 * widen)); j <= int(std::ceil(centre + 3.0 * widen)); ++j) {
            const double v = lanczos3((j - centre) / widen);
            if (v == 0.0) continue;
            // Positions beyond the picture are moved to its edge, so -2 becomes 0. The same index
            // may then occur several times in the list, and its weights simply add up.
            taps.emplace_back(std::clamp(j, 0, n_in - 1), v);
            sum += v;
        }
        // The kernel sampled at whole positions does not sum to exactly one. Dividing by the sum
        // keeps a flat colour flat.
        for (auto& t : taps) t.second /= sum;
        return taps;
    };
    std::vector<double> src(in.pixels.begin(), in.pixels.end());
    // New width by old height. It starts at zero because each tap is added into it, and it may
    // hold values below 0 or above 255, which must not be cut off before the second pass.
    std::vector<double> mid(std::size_t(width) * in.height * c, 0.0);
    for (int x = 0; x < width; ++x) {
        for (const auto& [j, v] : weights(in.width, width, x)) {
            for (int y = 0; y < in.height; ++y) {
                for (int ch = 0; ch < c; ++ch) mid[(std::size_t(y) * width + x) * c + ch] += v * sample(src, in.width, j, y, ch);
            }
        }
    }
    Picture out{width, height, c, std::vector<std::uint8_t>(std::size_t(width) * height * c)};
    for (int y = 0; y < height; ++y) {
        const auto taps = weights(in.height, height, y);
        for (int x = 0; x < width; ++x) {
            for (int ch = 0; ch < c; ++ch) {
                double v = 0.0;
                for (const auto& [j, w] : taps) v += w * sample(mid, width, x, j, ch);
                // Rounded and clamped before narrowing: -3 becomes 0, where a bare cast to eight
                // bits would give 253. lround returns long, so the limits are long too, as
                // std::clamp wants one type.
                out.pixels[(std::size_t(y) * width + x) * c + ch] = std::uint8_t(std::clamp(std::lround(v), 0L, 255L));
            }
        }
    }
    return out;
}

struct ReferenceCase {
    const char* name;
    int from_width, from_height, to_width, to_height;
};

void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.name; }

// Where one side keeps its size, as the width does from 64 x 64 to 64 x 17, the reference weights
// in that direction come down to practically a single tap of one. Any difference then comes from
// the other direction.
const std::vector<ReferenceCase> kReferenceCases = {
    {"shrink_both", 97, 61, 40, 30},
    {"enlarge_both", 37, 29, 200, 150},
    {"shrink_wide_enlarge_tall", 97, 61, 33, 140},
    {"columns_only", 64, 64, 64, 17},
    {"rows_only_few_rows", 300, 7, 101, 7},
    {"rows_only_odd_widths", 35, 40, 107, 40},
    {"strong_shrink", 400, 300, 23, 9},
};

class StretchReference : public ::testing::TestWithParam<ReferenceCase> {};

// Holds stretch_picture against the slow version above on the same input. The fixed seed repeats
// the noise from run to run, so a failing sample can be found again.
TEST_P(StretchReference, EverySampleMatchesAPlainLanczos) {
    const ReferenceCase& c = GetParam();
    // Noise kept in the middle of the range, so overshoot is never clipped
    // and the two only differ by rounding.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> level(64, 191);
    const Picture in = painted_picture(c.from_width, c.from_height, 3, [&](int, int) {
        // Values in braces are evaluated left to right, so the three draws go to red, green and
        // blue in a fixed order.
        return Rgba{std::uint8_t(level(random)), std::uint8_t(level(random)),
                    std::uint8_t(level(random)), 0};
    });
    const Picture fast = stretch_picture(in, c.to_width, c.to_height);
    const Picture slow = reference_stretch(in, c.to_width, c.to_height);
    ASSERT_EQ(fast.pixels.size(), slow.pixels.size());
    const auto [worst, worst_at] = worst_difference(fast, slow);
    EXPECT_LE(worst, 2) << "at sample " << worst_at << " (pixel " << worst_at / 3 << ")";
}

INSTANTIATE_TEST_SUITE_P(Sizes, StretchReference, ::testing::ValuesIn(kReferenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Stretch, HalfTransparentFlatColourKeepsColourAndAlpha) {
    // One level of tolerance is given below, as colour multiplied by alpha and divided back may
    // round. 200 * 128 / 255 is about 100.4, and 100 leads back to 199.
    const Rgba colour{10, 200, 30, 128};
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{5, 3}, {100, 400}}) {
        const Picture out = stretch_picture(flat_picture(40, 30, 4, colour), w, h);
        ASSERT_EQ(out.channels, 4);
        // Looks at about seven rows and columns instead of every pixel. For a height of 3 the
        // division gives 0, and the max keeps the loop moving.
        for (int y = 0; y < h; y += std::max(1, h / 7)) {
            for (int x = 0; x < w; x += std::max(1, w / 7)) {
                expect_near(pixel(out, x, y), colour, 1, 4,
                            std::to_string(w) + "x" + std::to_string(h));
            }
        }
    }
}

TEST(Stretch, TransparentSurroundDoesNotDarkenAnOpaqueColour) {
    // Resampling straight alpha would pull the transparent black into the red.
    const Picture in = painted_picture(40, 40, 4, [](int x, int) {
        return x < 20 ? Rgba{0, 0, 0, 0} : Rgba{255, 0, 0, 255};
    });
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{13, 13}, {97, 97}}) {
        const Picture out = stretch_picture(in, w, h);
        int covered = 0;
        for (int x = 0; x < w; ++x) {
            // The picture is the same in each row, so the middle one stands for all.
            const Rgba p = pixel(out, x, h / 2);
            // At very low alpha the colour has few levels left to be restored from, so such pixels
            // are not judged. The count below makes sure that enough pixels were, or the loop
            // could pass without checking anything.
            if (p[3] >= 16) {
                ++covered;
                EXPECT_GE(p[0], 240) << "x " << x << " of " << w;
            }
        }
        EXPECT_GE(covered, w / 2) << w;
    }
}

TEST(Stretch, KeepsOrientationAndMeanOfARamp) {
    // Left-to-right ramp in red, top-to-bottom ramp in green.
    const Picture in = painted_picture(256, 128, 3, [](int x, int y) {
        // Red runs from 0 to 255 across the 256 columns, green from 0 to 254 down the 128 rows,
        // and blue stays at 77.
        return Rgba{std::uint8_t(x), std::uint8_t(y * 2), 77, 0};
    });
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{64, 32}, {300, 999}, {1, 1}}) {
        const Picture out = stretch_picture(in, w, h);
        const std::string where = std::to_string(w) + "x" + std::to_string(h);
        EXPECT_LE(pixel(out, 0, 0)[0], pixel(out, w - 1, 0)[0]) << where;
        EXPECT_LE(pixel(out, 0, 0)[1], pixel(out, 0, h - 1)[1]) << where;
        // One pixel has no two ends to compare; it holds the mean of the whole ramp instead.
        if (w > 1) {
            EXPECT_LT(pixel(out, 0, 0)[0], 20) << where;
            EXPECT_GT(pixel(out, w - 1, 0)[0], 235) << where;
        }
        // Every sample keeps its place: the ramps stay ramps all the way.
        int backwards = 0;
        // One level backwards is put down to rounding: 99 after 100 passes, 98 after 100 counts.
        for (int x = 1; x < w; ++x) backwards += pixel(out, x, h / 2)[0] + 1 < pixel(out, x - 1, h / 2)[0];
        for (int y = 1; y < h; ++y) backwards += pixel(out, w / 2, y)[1] + 1 < pixel(out, w / 2, y - 1)[1];
        EXPECT_EQ(backwards, 0) << where;
        double red = 0;
        for (int x = 0; x < w; ++x) red += pixel(out, x, h / 2)[0];
        // The mean of 0 to 255 is 127.5, so a picture shifted sideways or stretched unevenly shows
        // up here although its ramp still rises.
        EXPECT_NEAR(red / w, 127.5, 3.0) << where;
        EXPECT_EQ(pixel(out, w / 2, h / 2)[2], 77) << where;
    }
}

// A zero target, a negative one and an empty source are errors of the caller, so they come as
// std::invalid_argument and not as the PictureError used for files.
TEST(Stretch, RejectsEmptyTargets) {
    const Picture in = flat_picture(4, 4, 3, {1, 2, 3, 0});
    EXPECT_THROW(stretch_picture(in, 0, 5), std::invalid_argument);
    EXPECT_THROW(stretch_picture(in, 5, -1), std::invalid_argument);
    EXPECT_THROW(stretch_picture(Picture{}, 5, 5), std::invalid_argument);
}

// ------------------------------------------------------------ files on disk

class PictureFiles : public ::testing::Test {
protected:
    // Some tests use VImage without going through as_image, as ColourCase::write does, so the
    // library has to be running before the test body starts.
    void SetUp() override { start_vips_for_fixtures(); }
    TempDir dir;
};

// A quadrant picture: red top-left, green top-right, blue bottom-left, white
// bottom-right, so any flip or turn shows.
Picture quadrants(int width, int height) {
    return painted_picture(width, height, 3, [=](int x, int y) {
        const bool right = x >= width / 2;
        const bool bottom = y >= height / 2;
        if (!right && !bottom) return Rgba{255, 0, 0, 255};
        if (right && !bottom) return Rgba{0, 255, 0, 255};
        if (!right && bottom) return Rgba{0, 0, 255, 255};
        return Rgba{255, 255, 255, 255};
    });
}

struct LoadCase {
    const char* name;
    const char* suffix;  // which encoder writes the file
    int to_width, to_height;
};

// JPEG can be shrunk while it is decoded, so the targets lie around the stored 640 x 480. In
// jpeg_one_off one side loses a pixel while the other gains one, and jpeg_enlarge is just over
// double.
const std::vector<LoadCase> kLoadCases = {
    {"jpeg_to_dot", ".jpg", 1, 1},
    {"jpeg_to_cursor", ".jpg", 90, 90},
    {"jpeg_odd_shrink", ".jpg", 333, 101},
    {"jpeg_one_off", ".jpg", 639, 481},
    {"jpeg_enlarge", ".jpg", 1281, 961},
    {"jpeg_to_row", ".jpg", 3000, 1},
    {"jpeg_to_column", ".jpg", 1, 3000},
    {"png_to_cursor", ".png", 90, 90},
    {"png_odd_enlarge", ".png", 1001, 3},
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class LoadStretchedSize : public PictureFiles, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadStretchedSize, GivesExactSizeWithColoursInPlace) {
    const LoadCase& c = GetParam();
    const std::string path = dir.file(std::string("photo") + c.suffix);
    save(as_image(quadrants(640, 480)), path, c.suffix);
    const Picture out = load_stretched(path, c.to_width, c.to_height);
    ASSERT_EQ(out.width, c.to_width);
    ASSERT_EQ(out.height, c.to_height);
    ASSERT_EQ(out.channels, 3);
    expect_consistent(out);
    // In a target only a few pixels high or wide the quadrants run into each other, and in a
    // single row pixel (1, 1) does not exist. There the size alone is checked.
    if (c.to_width >= 8 && c.to_height >= 8) {
        // Forty levels leave room for JPEG loss and for ringing near the borders between the
        // quadrants.
        expect_near(pixel(out, 1, 1), {255, 0, 0, 0}, 40, 3, "top left");
        expect_near(pixel(out, c.to_width - 2, c.to_height - 2), {255, 255, 255, 0}, 40, 3,
                    "bottom right");
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LoadStretchedSize, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct WorkingCopyCase {
    const char* name;
    const char* suffix;  // JPEG shrinks while decoding; other formats do not
    int width, height, max_side;
    int expected_width, expected_height;
};

// The longer side takes the size of the box and the other follows, rounded to nearest: 3000 * 999
// / 4000 is 749.25 and gives 749, while 2000 * 1000 / 3000 gives 667. A picture that already fits
// is not enlarged.
const std::vector<WorkingCopyCase> kWorkingCopyCases = {
    {"default_box", ".jpg", 4000, 3000, kWorkingMaxSide, kWorkingMaxSide, kWorkingMaxSide * 3 / 4},
    {"large_landscape", ".jpg", 4000, 3000, 2560, 2560, 1920},
    {"large_portrait", ".jpg", 3000, 4000, 2560, 1920, 2560},
    {"small_box", ".jpg", 4000, 3000, 1000, 1000, 750},
    {"eighth_of_the_size", ".jpg", 4000, 3000, 500, 500, 375},
    {"odd_box", ".jpg", 4000, 3000, 999, 999, 749},
    {"within_box_kept_as_is", ".jpg", 801, 599, kWorkingMaxSide, 801, 599},
    {"exactly_the_box", ".jpg", 1920, 40, 1920, 1920, 40},
    {"large_png", ".png", 3000, 2000, 1000, 1000, 667},
    {"png_within_box", ".png", 333, 111, kWorkingMaxSide, 333, 111},
    {"large_gif", ".gif", 3000, 2000, 1000, 1000, 667},
    {"gif_shrunk_an_eighth_and_more", ".gif", 4000, 3000, 480, 480, 360},
    {"gif_within_box", ".gif", 333, 111, kWorkingMaxSide, 333, 111},
};

void PrintTo(const WorkingCopyCase& c, std::ostream* os) { *os << c.name; }

class WorkingCopy : public PictureFiles, public ::testing::WithParamInterface<WorkingCopyCase> {};

TEST_P(WorkingCopy, FitsTheBoxKeepingAspect) {
    const WorkingCopyCase& c = GetParam();
    const std::string path = dir.file(std::string("big") + c.suffix);
    save(as_image(quadrants(c.width, c.height)), path, c.suffix);
    const Picture out = decode_working_copy(path, c.max_side);
    EXPECT_EQ(out.width, c.expected_width);
    EXPECT_EQ(out.height, c.expected_height);
    EXPECT_EQ(out.channels, 3);
    expect_consistent(out);
    // Three differently coloured corners are enough to fix the orientation: each mirroring or
    // quarter turn would move at least one of them.
    expect_near(pixel(out, 2, 2), {255, 0, 0, 0}, 40, 3, "top left");
    expect_near(pixel(out, out.width - 3, 2), {0, 255, 0, 0}, 40, 3, "top right");
    expect_near(pixel(out, 2, out.height - 3), {0, 0, 255, 0}, 40, 3, "bottom left");
}

INSTANTIATE_TEST_SUITE_P(Boxes, WorkingCopy, ::testing::ValuesIn(kWorkingCopyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureFiles, StretchWhileDecodingMatchesStretchAfterDecoding) {
    // Targets above half the stored size, so both ways decode every pixel and
    // only the order of the work differs.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> level(64, 191);
    const std::string path = dir.file("noise.jpg");
    save(as_image(painted_picture(203, 157, 3, [&](int, int) {
             return Rgba{std::uint8_t(level(random)), std::uint8_t(level(random)),
                         std::uint8_t(level(random)), 0};
         })),
         path, ".jpg", vips::VImage::option()->set("Q", 98));
    // A box of 10000 leaves the picture at its stored size, so `full` holds every decoded pixel.
    const Picture full = decode_working_copy(path, 10000);
    ASSERT_EQ(full.width, 203);
    // Half of 203 x 157 is 101.5 x 78.5. The smallest sides here, 120 and 80, lie above that, so
    // the JPEG decoder has no reason to halve the picture on the way.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{150, 100}, {301, 203}, {120, 300}, {203, 80}}) {
        const Picture streamed = load_stretched(path, w, h);
        const Picture after = stretch_picture(full, w, h);
        ASSERT_EQ(streamed.pixels.size(), after.pixels.size());
        EXPECT_LE(worst_difference(streamed, after).first, 2) << w << "x" << h;
    }
}

TEST_F(PictureFiles, PhoneTurnedPhotoComesOutUpright) {
    // Stored 60x40 with red in its top-left corner; orientation 6 says "turn a
    // quarter clockwise to view", which puts that corner at the top right.
    const Picture stored = painted_picture(60, 40, 3, [](int x, int y) {
        return x < 15 && y < 10 ? Rgba{255, 0, 0, 0} : Rgba{0, 0, 255, 0};
    });
    // libvips images can be shared, so metadata is set on a copy.
    VImage image = as_image(stored).copy();
    image.set(VIPS_META_ORIENTATION, 6);
    const std::string path = dir.file("turned.jpg");
    save(image, path, ".jpg");

    const Picture working = decode_working_copy(path);
    ASSERT_EQ(working.width, 40);
    ASSERT_EQ(working.height, 60);
    // Upright, the picture is 40 x 60 and the red patch of 15 x 10 covers x 30 to 39 and y 0 to
    // 14, which holds (37, 2).
    expect_near(pixel(working, 37, 2), {255, 0, 0, 0}, 40, 3, "working copy, top right");
    expect_near(pixel(working, 2, 2), {0, 0, 255, 0}, 40, 3, "working copy, top left");

    // The size asked for is that of the upright picture. Stretching first and turning afterwards
    // would give 30 x 20.
    const Picture stretched = load_stretched(path, 20, 30);
    ASSERT_EQ(stretched.width, 20);
    ASSERT_EQ(stretched.height, 30);
    expect_near(pixel(stretched, 18, 1), {255, 0, 0, 0}, 40, 3, "stretched, top right");
    expect_near(pixel(stretched, 1, 28), {0, 0, 255, 0}, 40, 3, "stretched, bottom left");

    const Picture enlarged = load_stretched(path, 80, 120);
    expect_near(pixel(enlarged, 77, 2), {255, 0, 0, 0}, 40, 3, "enlarged, top right");
}

// Left half fully transparent, right half opaque red.
VImage half_transparent() {
    // Alpha is either 0 or 255, which GIF can hold as well as PNG, so one image serves both
    // formats.
    return as_image(painted_picture(16, 8, 4, [](int x, int) {
        return x < 8 ? Rgba{0, 0, 0, 0} : Rgba{255, 0, 0, 255};
    }));
}

TEST_F(PictureFiles, TransparencyIsFlattenedOverWhite) {
    // The see-through half is black under its transparency.
    for (const char* suffix : {".png", ".gif"}) {
        SCOPED_TRACE(suffix);
        const std::string path = dir.file(std::string("alpha") + suffix);
        save(half_transparent(), path, suffix);
        const Picture working = decode_working_copy(path);
        ASSERT_EQ(working.channels, 3);
        // Tolerance 0: a transparent pixel has to come out as pure white. If its alpha were merely
        // dropped, the black beneath would show.
        expect_near(pixel(working, 0, 0), {255, 255, 255, 0}, 0, 3, "transparent pixel");
        expect_near(pixel(working, 15, 7), {255, 0, 0, 0}, 0, 3, "opaque pixel");

        // Doubling the size puts the seam at x 16. The kernel reaches about 6 output pixels, so
        // both corners lie outside its influence and can be checked exactly.
        const Picture flat = load_stretched(path, 32, 16);
        ASSERT_EQ(flat.channels, 3);
        expect_near(pixel(flat, 0, 0), {255, 255, 255, 0}, 0, 3, "stretched transparent pixel");
        expect_near(pixel(flat, 31, 15), {255, 0, 0, 0}, 0, 3, "stretched opaque pixel");
    }
}

TEST_F(PictureFiles, TransparencyIsKeptWhenAsked) {
    const std::string path = dir.file("alpha.png");
    save(half_transparent(), path, ".png");
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{16, 8}, {4, 2}, {90, 90}}) {
        const Picture out = load_stretched(path, w, h, Alpha::keep);
        const std::string where = std::to_string(w) + "x" + std::to_string(h);
        ASSERT_EQ(out.channels, 4) << where;
        ASSERT_EQ(out.width, w);
        ASSERT_EQ(out.height, h);
        EXPECT_EQ(pixel(out, 0, 0)[3], 0) << where;
        expect_near(pixel(out, w - 1, h - 1), {255, 0, 0, 255}, 0, 4, where);
    }
    // Without transparency in the file, keep still gives plain RGB.
    const std::string opaque = dir.file("opaque.png");
    save(as_image(quadrants(16, 8)), opaque, ".png");
    // A caller that asks to keep transparency must therefore read `channels` and not assume four.
    EXPECT_EQ(load_stretched(opaque, 8, 8, Alpha::keep).channels, 3);
}

// An 8 x 8 file of one colour: `levels` per band, stored as `format` with
// the given interpretation.
struct ColourCase {
    const char* name;
    std::vector<double> levels;
    VipsBandFormat format;
    VipsInterpretation interpretation;
    const char* suffix;
    Rgba expected;
    int tolerance;

    void write(const std::string& path) const {
        const int bands = int(levels.size());
        // Makes the flat picture by arithmetic: a black image with one band per level, multiplied
        // by 1 with the level added. That yields floating point, hence the cast to the stored
        // format, and the tag then tells the encoder what the bands mean.
        save(VImage::black(8, 8, VImage::option()->set("bands", bands))
                 .linear(std::vector<double>(levels.size(), 1.0), levels)
                 .cast(format)
                 .copy(VImage::option()->set("interpretation", interpretation)),
             path, suffix);
    }
};

// 16-bit levels come down by a factor of 257, so 32896 becomes 128. Black with alpha 32768 covers
// about half of the white and gives 127. CMYK passes through a colour conversion whose black need
// not be 0, so that row accepts 0 to 80.
const std::vector<ColourCase> kColourCases = {
    {"grey_png", {90}, VIPS_FORMAT_UCHAR, VIPS_INTERPRETATION_B_W, ".png", {90, 90, 90, 0}, 0},
    {"grey_jpeg", {90}, VIPS_FORMAT_UCHAR, VIPS_INTERPRETATION_B_W, ".jpg", {90, 90, 90, 0}, 2},
    {"grey_with_alpha_png", {90, 0}, VIPS_FORMAT_UCHAR, VIPS_INTERPRETATION_B_W, ".png",
     {255, 255, 255, 0}, 0},
    {"rgb_16_bit_png", {65535, 32896, 0}, VIPS_FORMAT_USHORT, VIPS_INTERPRETATION_RGB16, ".png",
     {255, 128, 0, 0}, 1},
    {"rgba_16_bit_png_half_covered", {0, 0, 0, 32768}, VIPS_FORMAT_USHORT,
     VIPS_INTERPRETATION_RGB16, ".png", {127, 127, 127, 0}, 2},
    {"cmyk_jpeg_white", {0, 0, 0, 0}, VIPS_FORMAT_UCHAR, VIPS_INTERPRETATION_CMYK, ".jpg",
     {255, 255, 255, 0}, 12},
    {"cmyk_jpeg_black", {0, 0, 0, 255}, VIPS_FORMAT_UCHAR, VIPS_INTERPRETATION_CMYK, ".jpg",
     {40, 40, 40, 0}, 40},
};

void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class ColourKinds : public PictureFiles, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourKinds, BecomeEightBitRgb) {
    const ColourCase& c = GetParam();
    // The name does not give the format away: `save` picks the encoder by the suffix of the case,
    // and the decoder has to recognise the file by its content.
    const std::string path = dir.file("colour.img");
    c.write(path);
    for (const Picture& out : {decode_working_copy(path), load_stretched(path, 5, 11)}) {
        ASSERT_EQ(out.channels, 3);
        expect_consistent(out);
        expect_near(pixel(out, 2, 2), c.expected, c.tolerance, 3, c.name);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ColourKinds, ::testing::ValuesIn(kColourCases),
                         [](const auto& info) { return std::string(info.param.name); });

class FileNames : public PictureFiles, public ::testing::WithParamInterface<const char*> {};

// libvips reads brackets at the end of a file name as loader options, so a name like "no extension
// [copy]" fails if it reaches the library as a plain string to be parsed.
TEST_P(FileNames, AnyNameDecodes) {
    const std::string path = dir.file(GetParam());
    save(as_image(quadrants(64, 48)), path, ".jpg");
    const Picture working = decode_working_copy(path);
    EXPECT_EQ(working.width, 64);
    EXPECT_EQ(working.height, 48);
    const Picture stretched = load_stretched(path, 10, 10);
    EXPECT_EQ(stretched.width, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FileNames,
    ::testing::Values("Фото \"кот\" и 'пёс' 1.jpg", "with spaces and [brackets].jpg",
                      "no extension [copy]", "semi;colon,comma=equals.jpeg"));

// ------------------------------------------------------------------- errors

// Writes a tiny valid PNG and rewrites the size in its IHDR chunk, fixing the
// chunk's CRC so only the size is wrong.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    // The checksum PNG uses, worked out bit by bit: it starts with all ones and is inverted at the
    // end. It is slow, but runs over 17 bytes here.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0 - 1 in unsigned arithmetic is all ones and 0 - 0 is zero, so the constant is mixed in
        // exactly when the lowest bit is set, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores numbers with the highest byte first: 100000 is written as 00 01 86 A0. The four bytes
// from `at` on must already exist.
void put_be32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = std::uint8_t(v >> (24 - 8 * i));
}

// A file that cannot be opened gives an empty vector, not an error, so callers have to check the
// size where it matters.
std::vector<std::uint8_t> read_bytes(const std::string& path) {
    std::ifstream in(fs::u8path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream closes on return, so the file is complete for whoever opens it next. An empty vector
// leaves a file of zero bytes.
void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(fs::u8path(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void write_png_claiming(const std::string& path, std::uint32_t width, std::uint32_t height) {
    save(as_image(quadrants(4, 4)), path, ".png");
    std::vector<std::uint8_t> png = read_bytes(path);
    // Signature (8), IHDR length (4), "IHDR" (4), then width and height.
    ASSERT_GE(png.size(), 33u);
    // Guards the fixed offsets below. If an encoder ever put another chunk first, the test would
    // fail here instead of overwriting unrelated bytes.
    ASSERT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    put_be32(png, 16, width);
    put_be32(png, 20, height);
    // The checksum covers the chunk's type and its 13 bytes of data, 17 in all from offset 12, and
    // is stored right after them at 12 + 17 = 29. Without the new value a decoder could refuse the
    // file for its checksum, and the size would never be put to the test.
    put_be32(png, 29, crc32(png.data() + 12, 17));
    write_bytes(path, png);
}

// ----------------------------------------------------------------------- GIF

// 16 x 16 levels of red and green, blue fixed: 256 colours, which a GIF
// holds exactly, in smooth ramps that any resampler keeps.
Picture two_ramps(int width, int height) {
    return painted_picture(width, height, 3, [=](int x, int y) {
        // Integer division sorts the columns into 16 steps, and 17 spreads these over the full
        // range, as 15 * 17 = 255. At width 640, x 40 is the first column of step 1 and gets 17.
        return Rgba{std::uint8_t(x * 16 / width * 17), std::uint8_t(y * 16 / height * 17), 96, 0};
    });
}

TEST_F(PictureFiles, GifWorkingCopyMatchesWhatLibvipsMakesOfTheFile) {
    // GIF working copies are decoded row by row by giflib; libvips' own
    // decode and shrink of the file to the same size is the reference. At
    // sizes where the working copy is an eighth, a quarter and half the
    // picture, or the picture itself.
    for (const auto& [width, height, max_side] :
         std::vector<std::tuple<int, int, int>>{{2400, 1600, 300}, {1203, 803, 300}, {640, 480, 320}, {97, 61, 200}}) {
        const std::string where = std::to_string(width) + "x" + std::to_string(height);
        const std::string path = dir.file("ramps.gif");
        // Dithering is off, so each pixel keeps its own palette colour. Dither noise would add
        // differences that come from the encoder.
        save(as_image(two_ramps(width, height)), path, ".gif", VImage::option()->set("dither", 0.0));
        const Picture ours = decode_working_copy(path, max_side);
        ASSERT_EQ(ours.channels, 3) << where;
        // The reference is asked for at the size our copy came out with, so both can be compared
        // sample by sample.
        const Picture reference = load_stretched(path, ours.width, ours.height);
        ASSERT_EQ(ours.pixels.size(), reference.pixels.size()) << where;
        // The two resamplers differ by a few levels at the ramps' steps of
        // 17, and nowhere else.
        double total = 0;
        for (std::size_t i = 0; i < ours.pixels.size(); ++i)
            total += std::abs(int(ours.pixels[i]) - int(reference.pixels[i]));
        // The mean catches a small shift spread over the whole picture, the largest difference a
        // fault in one spot; neither would show the other.
        EXPECT_LT(total / double(ours.pixels.size()), 0.5) << where;
        EXPECT_LE(worst_difference(ours, reference).first, 4) << where;
    }
}

// A GIF whose 4 x 4 picture lies at (2, 2) on an 8 x 8 screen, every pixel
// of it green (colour 1 of red, green, blue, black).
std::vector<std::uint8_t> gif_with_a_picture_inside_its_screen() {
    std::vector<std::uint8_t> bytes = {'G', 'I', 'F', '8', '9', 'a', 8, 0, 8, 0, 0xF1, 0, 0,
                                       255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0,
                                       0x2C, 2, 0, 2, 0, 4, 0, 4, 0, 0, 2};
    // Three-bit codes: a clear code (4) before every pair of pixels keeps
    // them three bits wide, then the end code (5).
    std::vector<int> codes;
    // Sixteen pixels make eight groups of three codes. With the end code that is 25 codes, or 75
    // bits, which fill 10 bytes.
    for (int i = 0; i < 16; i += 2) codes.insert(codes.end(), {4, 1, 1});
    codes.push_back(5);
    std::vector<std::uint8_t> data;
    int bits = 0;
    for (int code : codes) {
        // The lowest bit of a code goes first, and `bits` runs on from code to code. A code may
        // therefore cross into the next byte, as the third one does with bits 6 to 8.
        for (int b = 0; b < 3; ++b, ++bits) {
            if (bits % 8 == 0) data.push_back(0);
            data.back() |= std::uint8_t(((code >> b) & 1) << (bits % 8));
        }
    }
    // The length is stored in a single byte, so the data of one block must not exceed 255 bytes.
    bytes.push_back(std::uint8_t(data.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
    bytes.insert(bytes.end(), {0, 0x3B});
    return bytes;
}

TEST_F(PictureFiles, GifsOfOtherLayoutsDecodeAsLibvipsComposesThem) {
    // Interlaced rows, and a picture smaller than its screen: the working
    // copy is what libvips makes of the file, flattened over white.
    const std::string interlaced = dir.file("interlaced.gif");
    save(as_image(two_ramps(300, 200)), interlaced, ".gif",
         VImage::option()->set("interlace", true)->set("dither", 0.0));
    const std::string inside = dir.file("inside.gif");
    write_bytes(inside, gif_with_a_picture_inside_its_screen());
    for (const std::string& path : {interlaced, inside}) {
        SCOPED_TRACE(path);
        const VImage composed = VImage::new_from_file(path.c_str());
        // The screen around the smaller picture is left uncovered and comes back transparent, so
        // it is laid over white as the working copy is. An image without alpha has nothing to
        // flatten.
        const VImage flat = composed.has_alpha()
                                ? composed.flatten(VImage::option()->set("background", std::vector<double>{255}))
                                : composed;
        std::size_t size = 0;
        // write_to_memory hands over a buffer that has to be released with g_free. The unique_ptr
        // does that even when an ASSERT below leaves the test early.
        const std::unique_ptr<std::uint8_t, decltype(&g_free)> samples(
            static_cast<std::uint8_t*>(flat.cast(VIPS_FORMAT_UCHAR).write_to_memory(&size)), &g_free);
        // Confirms three bands before the bytes are labelled as an RGB picture on the next line.
        ASSERT_EQ(size, std::size_t(flat.width()) * flat.height() * 3);
        Picture expected{flat.width(), flat.height(), 3, {samples.get(), samples.get() + size}};
        const Picture decoded = decode_working_copy(path);
        ASSERT_EQ(decoded.width, expected.width);
        ASSERT_EQ(decoded.height, expected.height);
        EXPECT_LE(worst_difference(decoded, expected).first, 1);
    }
    const Picture small = decode_working_copy(inside);
    ASSERT_EQ(small.width, 8);
    // The picture covers 2 to 5 in both directions, so (3, 3) is inside it and must be exactly
    // green.
    expect_near(pixel(small, 3, 3), {0, 255, 0, 0}, 0, 3, "inside the picture");
}

// A patterned 300 x 200 picture saved in the format of `suffix`, with the
// second half of its file cut off.
std::string cut_in_half(const TempDir& d, const char* suffix) {
    const std::string path = d.file(std::string("cut") + suffix);
    save(as_image(painted_picture(300, 200, 3,
                                  [](int x, int y) {
                                      // The values wrap at 256 and give the picture detail that
                                      // compresses badly, so the file is mostly pixel data and the
                                      // cut falls there instead of in the headers.
                                      return Rgba{std::uint8_t(x * y), std::uint8_t(x + y),
                                                  std::uint8_t(x ^ y), 0};
                                  })),
         path, suffix);
    std::vector<std::uint8_t> bytes = read_bytes(path);
    bytes.resize(bytes.size() / 2);
    write_bytes(path, bytes);
    return path;
}

// ------------------------------------------------------- the quick decoder

// Smooth noise: levels that change from pixel to pixel, but not so sharply
// that two resamplers part by more than a level or two.
Picture soft_noise(int width, int height, int channels) {
    return painted_picture(width, height, channels, [width](int x, int y) {
        // 128 plus or minus 100 stays between 28 and 228, so no level wraps and resampling has
        // room to overshoot. The fourth value is a ramp from transparent at the left to opaque at
        // the right, and the max avoids dividing by zero in a picture one pixel wide.
        return Rgba{std::uint8_t(128 + 100 * std::sin(x * 0.05) * std::cos(y * 0.031)),
                    std::uint8_t(128 + 100 * std::sin(x * 0.021 + y * 0.017)),
                    std::uint8_t(128 + 100 * std::cos(x * 0.013 - y * 0.029)),
                    std::uint8_t(x * 255 / std::max(1, width - 1))};
    });
}

struct QuickCase {
    const char* name;
    const char* suffix;
    int width, height, max_side;
    int channels;     // 1 grey, 3 colour, 4 with transparency
    int orientation;  // EXIF, JPEG only
    int worst;        // largest difference from libvips' working copy allowed
    double mean;      // mean difference allowed
};

// JPEG is decoded by the same libjpeg with the same shrink, and stretched
// the same way: it must match. A PNG or GIF within the box is the file's
// own pixels, flattened as libvips flattens. Shrunk, it is averaged in
// blocks and stretched by the program's own resampler where libvips'
// thumbnail uses its own, which rounds up by about 0.4 of a level on
// average: a few levels apart at most, under one on average. Partial
// blocks at the edges (1203 = 4 x 300 + 3) must still hold what lay there.
const std::vector<QuickCase> kQuickCases = {
    {"jpeg_as_is", ".jpg", 301, 203, kWorkingMaxSide, 3, 1, 0, 0.0},
    {"jpeg_an_eighth", ".jpg", 2411, 1601, 300, 3, 1, 0, 0.0},
    {"jpeg_a_half_odd_sizes", ".jpg", 1203, 803, 700, 3, 1, 0, 0.0},
    {"jpeg_grey", ".jpg", 640, 480, 300, 1, 1, 0, 0.0},
    {"jpeg_mirrored", ".jpg", 160, 90, kWorkingMaxSide, 3, 2, 0, 0.0},
    {"jpeg_upside_down", ".jpg", 160, 90, kWorkingMaxSide, 3, 3, 0, 0.0},
    {"jpeg_flipped", ".jpg", 160, 90, kWorkingMaxSide, 3, 4, 0, 0.0},
    {"jpeg_transposed", ".jpg", 160, 90, kWorkingMaxSide, 3, 5, 0, 0.0},
    {"jpeg_turned_clockwise", ".jpg", 1600, 900, 400, 3, 6, 0, 0.0},
    {"jpeg_transversed", ".jpg", 160, 90, kWorkingMaxSide, 3, 7, 0, 0.0},
    {"jpeg_turned_anticlockwise", ".jpg", 160, 90, kWorkingMaxSide, 3, 8, 0, 0.0},
    {"png_as_is", ".png", 333, 111, kWorkingMaxSide, 3, 1, 0, 0.0},
    {"png_transparent", ".png", 200, 120, kWorkingMaxSide, 4, 1, 1, 0.01},
    {"png_grey", ".png", 97, 61, kWorkingMaxSide, 1, 1, 0, 0.0},
    {"png_shrunk", ".png", 1203, 803, 300, 3, 1, 4, 1.0},
    {"png_transparent_shrunk", ".png", 1600, 1000, 500, 4, 1, 4, 1.0},
    {"gif_as_is", ".gif", 97, 61, kWorkingMaxSide, 3, 1, 0, 0.0},
};

void PrintTo(const QuickCase& c, std::ostream* os) { *os << c.name; }

class QuickWorkingCopy : public PictureFiles, public ::testing::WithParamInterface<QuickCase> {};

TEST_P(QuickWorkingCopy, MatchesWhatTheDecoderModuleMakesOfTheFile) {
    const QuickCase& c = GetParam();
    const QuickDecoderFunctions* quick = quick_decoder_library();
    ASSERT_NE(quick, nullptr);
    const std::string path = dir.file(std::string("picture") + c.suffix);
    VImage image = as_image(soft_noise(c.width, c.height, c.channels == 1 ? 3 : c.channels));
    // Grey is taken from the red band of a colour picture and tagged anew, so that the encoder
    // writes a true one-channel file.
    if (c.channels == 1) image = image.extract_band(0).copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_B_W));
    if (c.orientation != 1) {
        image = image.copy();
        image.set(VIPS_META_ORIENTATION, c.orientation);
    }
    save(image, path, c.suffix,
         std::string(c.suffix) == ".gif" ? VImage::option()->set("dither", 0.0) : nullptr);
    // Calls the quick decoder directly and not through decode_working_copy, where a file it
    // declines could be passed on unnoticed. An empty result means declined, and the check has to
    // be fatal because the lines below read through the optional.
    const std::optional<Picture> ours = quick->working_copy(path, c.max_side, kMaxPicturePixels, {});
    ASSERT_TRUE(ours) << "the quick decoder left the file to libvips";
    // The reference comes straight from the decoder module, so the quick decoder is not compared
    // with itself.
    const Picture reference = decoder_library().decode_working_copy(path, c.max_side, {});
    ASSERT_EQ(ours->width, reference.width);
    ASSERT_EQ(ours->height, reference.height);
    ASSERT_EQ(ours->channels, 3);
    // The copy also carries the dimensions of the file it came from, and both decoders have to
    // agree on them when the picture is shrunk or turned.
    EXPECT_EQ(ours->file_width, reference.file_width);
    EXPECT_EQ(ours->file_height, reference.file_height);
    ASSERT_EQ(ours->pixels.size(), reference.pixels.size());
    const auto [worst, at] = worst_difference(*ours, reference);
    // Turns the sample number back into a place. In a copy 300 wide, sample 3610 is pixel 1203,
    // that is x 3, y 4.
    EXPECT_LE(worst, c.worst) << "at x " << at / 3 % ours->width << ", y " << at / 3 / ours->width;
    double total = 0;
    for (std::size_t i = 0; i < ours->pixels.size(); ++i)
        total += std::abs(int(ours->pixels[i]) - int(reference.pixels[i]));
    // The mean is 0.0 for the rows that must match exactly, so there this is as strict as the
    // check on the largest difference.
    EXPECT_LE(total / double(ours->pixels.size()), c.mean);
}

INSTANTIATE_TEST_SUITE_P(Files, QuickWorkingCopy, ::testing::ValuesIn(kQuickCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Files the quick decoder does not take whole go to libvips, which decodes
// or refuses them as before.
TEST_F(PictureFiles, QuickDecoderLeavesToLibvipsWhatItDoesNotTakeWhole) {
    const QuickDecoderFunctions* quick = quick_decoder_library();
    ASSERT_NE(quick, nullptr);
    const VImage picture = as_image(soft_noise(300, 200, 3));
    const std::string interlaced_png = dir.file("interlaced.png");
    save(picture, interlaced_png, ".png", VImage::option()->set("interlace", true));
    const std::string profiled_png = dir.file("profiled.png");
    save(picture, profiled_png, ".png", VImage::option()->set("profile", "srgb"));
    const std::string interlaced_gif = dir.file("interlaced.gif");
    save(picture, interlaced_gif, ".gif", VImage::option()->set("interlace", true));
    const std::string tiff = dir.file("picture.tif");
    save(picture, tiff, ".tif");
    // A sound file, refused through its limit: it has 60000 pixels, and the list below allows
    // 59999.
    const std::string big_jpeg = dir.file("big.jpg");
    save(picture, big_jpeg, ".jpg");
    for (const auto& [path, max_pixels] : std::vector<std::pair<std::string, long long>>{
             {interlaced_png, kMaxPicturePixels},
             {profiled_png, kMaxPicturePixels},
             {interlaced_gif, kMaxPicturePixels},
             {tiff, kMaxPicturePixels},
             {cut_in_half(dir, ".jpg"), kMaxPicturePixels},
             {cut_in_half(dir, ".png"), kMaxPicturePixels},
             {cut_in_half(dir, ".gif"), kMaxPicturePixels},
             {big_jpeg, 300 * 200 - 1}}) {
        SCOPED_TRACE(path);
        // Declining is an empty result, not an exception. An exception would fail the test, since
        // the caller needs the empty result to turn to libvips.
        EXPECT_FALSE(quick->working_copy(path, kWorkingMaxSide, max_pixels, {}));
    }
    // What the program makes of them is libvips' working copy.
    for (const std::string& path : {interlaced_png, profiled_png, tiff}) {
        SCOPED_TRACE(path);
        // Goes through the program's own entry point, so this checks the hand-over: the outcome
        // must equal the decoder module's byte for byte. The cut files are left out because no
        // working copy comes of them.
        const Picture routed = decode_working_copy(path);
        const Picture reference = decoder_library().decode_working_copy(path, kWorkingMaxSide, {});
        ASSERT_EQ(routed.pixels.size(), reference.pixels.size());
        EXPECT_EQ(worst_difference(routed, reference).first, 0);
    }
}

TEST_F(PictureFiles, QuickDecoderStopsWhenAsked) {
    const QuickDecoderFunctions* quick = quick_decoder_library();
    ASSERT_NE(quick, nullptr);
    for (const char* suffix : {".jpg", ".png", ".gif"}) {
        const std::string path = dir.file(std::string("picture") + suffix);
        save(as_image(soft_noise(300, 200, 3)), path, suffix);
        std::stop_source stop;
        // Asked to stop before the call starts, so the outcome does not hang on timing. Cancelling
        // has to throw: an empty result would read as declined, and libvips would be set to work
        // on a picture nobody wants.
        stop.request_stop();
        EXPECT_THROW(quick->working_copy(path, kWorkingMaxSide, kMaxPicturePixels, stop.get_token()),
                     DecodeCancelled)
            << suffix;
    }
}

struct BrokenCase {
    const char* name;
    // Takes the folder as an argument because the table is built before any test has one.
    std::function<std::string(const TempDir&)> make;  // returns the path to open
    const char* reason_mentions;                        // "" when any reason will do
};

const std::vector<BrokenCase> kBrokenCases = {
    {"missing_file", [](const TempDir& d) { return d.file("nowhere.jpg"); }, ""},
    {"empty_file",
     [](const TempDir& d) {
         write_bytes(d.file("empty.jpg"), {});
         return d.file("empty.jpg");
     },
     "empty"},
    {"directory",
     [](const TempDir& d) {
         fs::create_directory(fs::u8path(d.file("folder.jpg")));
         return d.file("folder.jpg");
     },
     "directory"},
    {"text_named_jpeg",
     [](const TempDir& d) {
         const std::string text = "this is not a photograph\n";
         write_bytes(d.file("notes.jpg"), {text.begin(), text.end()});
         return d.file("notes.jpg");
     },
     ""},
    {"truncated_jpeg", [](const TempDir& d) { return cut_in_half(d, ".jpg"); }, ""},
    {"truncated_gif", [](const TempDir& d) { return cut_in_half(d, ".gif"); }, ""},
    {"truncated_png", [](const TempDir& d) { return cut_in_half(d, ".png"); }, ""},
    {"png_claiming_ten_gigapixels",
     [](const TempDir& d) {
         // 100000 x 100000 pixels at three bytes each would be 30 GB. The refusal has to come from
         // the size in the header, and its reason must mention that size.
         write_png_claiming(d.file("bomb.png"), 100000, 100000);
         return d.file("bomb.png");
     },
     "100000"},
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// The values index the table of names in broken_case_name, so the two must be kept in the same
// order.
enum class Entry { working_copy, stretched, stretched_keeping_alpha };

// Joins both parameters, as in empty_file_stretched. Each broken file is met once per entry point,
// so neither half would be a unique test name by itself.
std::string broken_case_name(
    const ::testing::TestParamInfo<std::tuple<BrokenCase, Entry>>& info) {
    static const char* const entries[] = {"working_copy", "stretched", "keeping_alpha"};
    return std::string(std::get<0>(info.param).name) + "_" + entries[int(std::get<1>(info.param))];
}

class BrokenFiles
    : public PictureFiles,
      public ::testing::WithParamInterface<std::tuple<BrokenCase, Entry>> {};

TEST_P(BrokenFiles, AreRefusedWithTheirPathAndReason) {
    const auto& [c, entry] = GetParam();
    // Made outside the try block, so an error while preparing the file is not taken for the
    // refusal under test.
    const std::string path = c.make(dir);
    try {
        switch (entry) {
        case Entry::working_copy: decode_working_copy(path); break;
        case Entry::stretched: load_stretched(path, 1600, 900); break;
        case Entry::stretched_keeping_alpha: load_stretched(path, 90, 90, Alpha::keep); break;
        }
        ADD_FAILURE() << "no error for " << c.name;
    } catch (const PictureError& e) {
        EXPECT_EQ(e.path(), path);
        EXPECT_EQ(std::string(e.what()), path + ": " + e.reason());
        EXPECT_FALSE(e.reason().empty());
        // The reason must fit on one line. libvips ends its messages with a newline and may
        // collect several, so they cannot be passed on as they are.
        EXPECT_EQ(e.reason().find('\n'), std::string::npos) << e.reason();
        EXPECT_NE(e.reason().find(c.reason_mentions), std::string::npos) << e.reason();
    } catch (const std::bad_alloc&) {
        // Caught separately so that the message says what went wrong: the claimed size was
        // believed and memory was asked for.
        ADD_FAILURE() << c.name << " tried to allocate its claimed pixels";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFiles,
    ::testing::Combine(::testing::ValuesIn(kBrokenCases),
                       ::testing::Values(Entry::working_copy, Entry::stretched,
                                         Entry::stretched_keeping_alpha)),
    broken_case_name);

TEST_F(PictureFiles, AFailureLeavesNoTraceForTheNextPicture) {
    const std::string good = dir.file("good.jpg");
    save(as_image(quadrants(32, 32)), good, ".jpg");
    EXPECT_THROW(decode_working_copy(dir.file("missing.png")), PictureError);
    EXPECT_EQ(decode_working_copy(good).width, 32);
    // libvips gathers its messages in one buffer for the whole process. Text left over from one
    // picture would otherwise turn up in the reason given for a later one.
    EXPECT_STREQ(vips_error_buffer(), "");
}

}  // namespace
}  // namespace vantrel
