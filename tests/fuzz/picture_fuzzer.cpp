// libFuzzer target: any bytes, as a file the user picked, through what the
// program does with a picture: the file checks, the header check with its
// pixel limit, the decode into a working copy (by the quick decoder's
// JPEG, PNG and GIF readers, or libvips) and its stretch to a canvas,
// regions of it as a zoomed canvas asks for them, and the decode straight to
// a small size that the cursor takes.
//
// Every input is decoded within a budget far below the program's own limits
// (kBudget below). A header of a few bytes may claim up to the program's
// 178,956,970 pixels, all of which are decoded and resampled: under the
// sanitizers that takes seconds, and a few million pixels take about one.
// Inputs over the budget meet the pixel limit's refusal instead, which must
// be a clean PictureError; a picture decoded from one is a fault.
//
// Built with clang, ASan and UBSan in its own build folder; see
// scripts/fuzz.sh.

#include <sys/mman.h>
#include <unistd.h>

#include <glib.h>
#include <vips/vips.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stop_token>
#include <string>
#include <utility>

#include "tests/fuzz/picture_input.h"
#include "decoder/picture_decoder.h"
#include "pictures/decoder_interface.h"
#include "pictures/picture_io.h"
#include "pictures/quick_decoder_interface.h"

namespace {

// What each input is decoded within. Under the sanitizers the decode and the
// program's own stretch cost up to some 30 microseconds a pixel (most for
// pictures one pixel high or wide; a 16384 x 1 JPEG takes about half a
// second, a 128 x 128 one about ten milliseconds), so 2^14 pixels bound
// every input well below a second and keep the average near a few
// milliseconds. That still leaves what the decoding does with larger
// pictures: 128 x 128 is shrunk to 1/8 on load for the 9 x 9 decode and
// stretched on several threads, and with a 256-pixel working copy a strip
// such as 2048 x 7 meets the same shrink factor (1/4, a row short of 1/8)
// that strip_16000x7.jpg does at the program's 1920.
constexpr vantrel::fuzzing::PictureBudget kBudget{256, 1 << 14};

// The bytes live in an in-memory file; its /proc/self/fd path is a regular
// file to every check, as a picture on disk is.
const std::string& input_path()
{
    static const std::string path = [] {
        const int descriptor = memfd_create("vantrel-fuzz-input", MFD_CLOEXEC);
        if (descriptor < 0)
            std::abort();
        return "/proc/self/fd/" + std::to_string(descriptor);
    }();
    return path;
}

void write_input(const std::uint8_t* data, std::size_t size)
{
    const int descriptor = std::stoi(input_path().substr(input_path().rfind('/') + 1));
    if (ftruncate(descriptor, 0) != 0)
        std::abort();
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = pwrite(descriptor, data + written, size - written, off_t(written));
        if (n <= 0)
            std::abort();
        written += std::size_t(n);
    }
}

// The working copy as the program makes it: the quick decoder first, then
// libvips for whatever it leaves.
vantrel::Picture working_copy(const std::string& path, int max_side, std::stop_token stop)
{
    static const vantrel::QuickDecoderFunctions* const quick = [] {
        const vantrel::QuickDecoderFunctions* functions = nullptr;
        if (vantrel_quick_decoder_entry(&functions) != vantrel::kQuickDecoderInterfaceVersion)
            std::abort();
        return functions;
    }();
    if (auto picture = quick->working_copy(path, max_side, kBudget.max_pixels, stop))
        return std::move(*picture);
    return vantrel::decode_working_copy_within(path, max_side, std::move(stop), kBudget.max_pixels);
}

void ignore_message(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vantrel::start_decoder();
    // One worker thread: libFuzzer times and attributes one input at a time.
    vips_concurrency_set(1);
    // Decoders warn about every oddity of a broken file; only failures matter.
    g_log_set_default_handler(ignore_message, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    write_input(data, size);
    const std::string problem = vantrel::fuzzing::take_picture_file(
        input_path(),
        &working_copy,
        [](const std::string& path, int width, int height, vantrel::Alpha alpha) {
            return vantrel::load_stretched_within(path, width, height, alpha, kBudget.max_pixels);
        },
        [](const std::string& path, vantrel::PixelRect region, int width, int height,
           std::stop_token stop) {
            return vantrel::decode_region_within(path, region, width, height, std::move(stop),
                                                 kBudget.max_pixels);
        },
        [](const std::string& path, vantrel::PixelRect region, bool whole,
           long long max_rows_pixels, std::stop_token stop) {
            return vantrel::decode_upright_rows_within(path, region, whole, max_rows_pixels,
                                                       std::move(stop), kBudget.max_pixels);
        },
        kBudget);
    if (!problem.empty()) {
        std::fprintf(stderr, "picture_fuzzer: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
