// Timings and memory of picture decoding and stretching, for bench/cases/10_picture.sh.
//
//   picture_bench times JPEG REPS   median milliseconds of
//                                   load: decode_working_copy + stretch to 1600x900
//                                   restretch: stretch the working copy to 1920x1080
//                                   and the working copy's size, one "key value..." a line
//   picture_bench load JPEG         one load + stretch to 1600x900 and nothing else,
//                                   for measuring the process's peak memory

#include "bench/median_timer.h"
#include "pictures/picture_io.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

using vantrel::Picture;

using vantrel::bench::median_ms;

// Keeps the optimiser from dropping a result.
volatile std::size_t sink = 0;

Picture load(const std::string& path) {
    const Picture working = vantrel::decode_working_copy(path);
    return vantrel::stretch_picture(working, 1600, 900);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "load" && argc == 3) {
            sink = load(argv[2]).pixels.size();
            return 0;
        }
        if (mode == "times" && argc == 4) {
            const std::string path = argv[2];
            const int reps = std::max(1, std::atoi(argv[3]));
            const double load_ms = median_ms(reps, [&] { sink = load(path).pixels.size(); });
            const Picture working = vantrel::decode_working_copy(path);
            const double restretch_ms = median_ms(reps, [&] {
                sink = vantrel::stretch_picture(working, 1920, 1080).pixels.size();
            });
            std::printf("load_ms %.2f\n", load_ms);
            std::printf("restretch_ms %.2f\n", restretch_ms);
            std::printf("working_copy %d %d\n", working.width, working.height);
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "picture_bench: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: picture_bench times JPEG REPS | picture_bench load JPEG\n");
    return 2;
}
