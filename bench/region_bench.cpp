// How long a full-resolution region of a large photograph takes to arrive,
// for bench/cases/70_region.sh. Regions fill a 1920x1080 or a 3840x2160
// screen at the photograph's own resolution (one pixel of the file to one
// of the screen), centred across, at the top, middle and bottom; and one
// 960x540 region in the middle stretched to 1920x1080 (zoomed in twice
// further).
//
//   region_bench times JPEG REPS   median milliseconds, one "key value" a line:
//     cold_W_POS   decode_region with nothing kept (the first request of the file)
//     warm_W_POS   decode_region once the whole photograph is kept
//     plain_W_POS  the decoder module's own decode of the region alone
//     warm_zoom    the 960x540 region to 1920x1080, kept
//   W is the region's width (1920, 3840); POS is top, middle or bottom.
//   region_bench first JPEG        one 1920x1080 region at the bottom and
//                                  nothing else, for the process's peak memory
//                                  (the whole photograph is kept after it)

#include "bench/median_timer.h"
#include "pictures/decoder_library.h"
#include "pictures/photograph_region.h"
#include "pictures/picture_io.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

using vantrel::PixelRect;
using vantrel::bench::median_ms;
using vantrel::bench::time_ms;

volatile std::size_t sink = 0;

struct Position {
    const char* name;
    double down;  // how far down the photograph the region lies, 0 to 1
};
constexpr Position kPositions[] = {{"top", 0.0}, {"middle", 0.5}, {"bottom", 1.0}};
constexpr int kScreens[][2] = {{1920, 1080}, {3840, 2160}};

PixelRect region_at(int width, int height, int photo_width, int photo_height, double down)
{
    return {(photo_width - width) / 2, int((photo_height - height) * down), width, height};
}

double median_of(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

int times(const std::string& path, int reps)
{
    vantrel::PhotographRegions regions;
    vantrel::prepare_decoder();
    const vantrel::Picture working = vantrel::decode_working_copy(path);
    const int photo_width = working.file_width, photo_height = working.file_height;
    for (const auto& screen : kScreens) {
        for (const Position& position : kPositions) {
            const PixelRect region =
                region_at(screen[0], screen[1], photo_width, photo_height, position.down);
            const auto decode = [&] {
                sink = regions.decode_region(path, region, screen[0], screen[1]).pixels.size();
            };
            std::vector<double> cold;
            for (int i = 0; i < reps; ++i) {
                regions.forget_photograph();
                cold.push_back(time_ms(decode));
            }
            // The kept rows now reach the region; below it needs the whole.
            const PixelRect last{0, photo_height - 1, 1, 1};
            sink = regions.decode_region(path, last, 1, 1).pixels.size();
            const double warm = median_ms(reps, decode);
            const double plain = median_ms(reps, [&] {
                sink = vantrel::decoder_library()
                           .decode_region(path, region, screen[0], screen[1], {})
                           .pixels.size();
            });
            std::printf("cold_%d_%s %.2f\n", screen[0], position.name, median_of(cold));
            std::printf("warm_%d_%s %.2f\n", screen[0], position.name, warm);
            std::printf("plain_%d_%s %.2f\n", screen[0], position.name, plain);
            std::fflush(stdout);
        }
    }
    const PixelRect zoomed = region_at(960, 540, photo_width, photo_height, 0.5);
    const double zoom = median_ms(reps, [&] {
        sink = regions.decode_region(path, zoomed, 1920, 1080).pixels.size();
    });
    std::printf("warm_zoom %.2f\n", zoom);
    std::printf("photograph %d %d\n", photo_width, photo_height);
    return 0;
}

// The first region of the file, at its bottom: everything above it is
// decoded and kept.
int first(const std::string& path)
{
    vantrel::PhotographRegions regions;
    const vantrel::Picture working = vantrel::decode_working_copy(path);
    const PixelRect region =
        region_at(1920, 1080, working.file_width, working.file_height, 1.0);
    sink = regions.decode_region(path, region, 1920, 1080).pixels.size();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "times" && argc == 4)
            return times(argv[2], std::max(1, std::atoi(argv[3])));
        if (mode == "first" && argc == 3)
            return first(argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "region_bench: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: region_bench times JPEG REPS | region_bench first JPEG\n");
    return 2;
}
