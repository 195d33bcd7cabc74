// How long the largest pictures the pixel limit allows take to decode into
// a working copy, per format: anything over half a second would freeze the
// window if it ran on the GUI thread. For bench/cases/15_decode_time.sh.
//
//   decode_time_bench make FOLDER       writes the pictures into FOLDER, one
//                                       "key file width height" a line
//   decode_time_bench times FILE REPS   median milliseconds of
//                                       decode_working_copy(FILE), as "decode_ms N"
//
// The pictures are synthetic: a smooth colour field with grain over it,
// about what a photograph's detail costs an encoder.

#include <vips/vips8>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "bench/median_timer.h"
#include "pictures/picture_io.h"

namespace {

using vips::VImage;

volatile std::size_t sink = 0;

struct Format {
    const char* key;
    const char* file;
    int width, height;  // the largest within the pixel limit the format can hold
    const char* options;
};

// 16384 x 10922 is the largest 3:2 picture within the limit; WebP holds
// at most 16383 pixels a side. libwebp's faster efforts can't encode a lossy
// picture this large (its first partition outgrows 512 KB), so WebP keeps
// the default effort, and takes minutes to make.
constexpr Format kFormats[] = {
    {"jpeg_baseline", "largest.jpg", 16384, 10922, "[Q=90]"},
    {"jpeg_progressive", "largest_progressive.jpg", 16384, 10922, "[Q=90,interlace]"},
    {"png", "largest.png", 16384, 10922, "[compression=6]"},
    {"webp", "largest.webp", 16383, 10923, "[Q=90]"},
    {"gif", "largest.gif", 16384, 10922, "[effort=1]"},
    {"tiff", "largest.tif", 16384, 10922, "[compression=lzw]"},
};

VImage synthetic_photo(int width, int height)
{
    const VImage xy = VImage::xyz(width, height);
    const VImage x = xy.extract_band(0), y = xy.extract_band(1);
    const VImage red = x * (255.0 / width);
    const VImage green = y * (255.0 / height);
    const VImage blue = (x + y) * (127.0 / (width + height)) + 64;
    const VImage grain = VImage::gaussnoise(width, height, VImage::option()->set("sigma", 10.0)) - 128;
    // The static bandjoin: red.bandjoin({green, blue}) would join green and
    // blue alone, a grey picture with an alpha band.
    return (VImage::bandjoin(std::vector<VImage>{red, green, blue}) + grain)
        .cast(VIPS_FORMAT_UCHAR)
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

int make(const std::string& folder)
{
    for (const Format& format : kFormats) {
        if (static_cast<long long>(format.width) * format.height > vantrel::kMaxPicturePixels) {
            std::fprintf(stderr, "%s is over the pixel limit\n", format.key);
            return 1;
        }
        const std::string path = folder + "/" + format.file;
        synthetic_photo(format.width, format.height).write_to_file((path + format.options).c_str());
        std::printf("%s %s %d %d\n", format.key, path.c_str(), format.width, format.height);
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "make" && argc == 3) {
            if (VIPS_INIT(argv[0]) != 0)
                throw std::runtime_error("libvips failed to start");
            return make(argv[2]);
        }
        if (mode == "times" && argc == 4) {
            const std::string path = argv[2];
            const int reps = std::max(1, std::atoi(argv[3]));
            const double ms = vantrel::bench::median_ms(
                reps, [&] { sink = vantrel::decode_working_copy(path).pixels.size(); });
            std::printf("decode_ms %.1f\n", ms);
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "decode_time_bench: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: decode_time_bench make FOLDER | decode_time_bench times FILE REPS\n");
    return 2;
}
