// libFuzzer target: any bytes, as a file the user picked, through what the
// program does with a picture: the file checks, the header check with its
// pixel limit, the decode into a working copy and its stretch to a canvas,
// and the decode straight to a small size that the cursor takes.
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
#include <string>

#include "tests/fuzz/picture_input.h"
#include "pictures/decoder_interface.h"
#include "pictures/picture_io.h"

namespace {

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
        input_path(), &vantrel::decode_working_copy_now, &vantrel::load_stretched_now);
    if (!problem.empty()) {
        std::fprintf(stderr, "picture_fuzzer: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
