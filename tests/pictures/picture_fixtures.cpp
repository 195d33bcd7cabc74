/*
 * Writes synthetic pictures with libvips and builds a throwaway data folder that is the working
 * directory while its object lives. It can also run a callback on a short-lived thread with fewer
 * Linux capabilities, so that permission bits count even for root. The working directory belongs
 * to the whole process, so scratch folders must be nested strictly and not overlap between
 * threads.
 */
#include "tests/pictures/picture_fixtures.h"

#include <vips/vips8>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace vantrel::testing {

void write_picture(const std::filesystem::path& path, int width, int height, unsigned char r,
                   unsigned char g, unsigned char b, bool with_alpha)
{
    const int bands = with_alpha ? 4 : 3;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * bands);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * bands];
            // In a picture 5 pixels wide, x 0 and 1 are the left half. The default colour 40, 160,
            // 60 becomes 20, 80, 30 there.
            const bool left = x < width / 2;
            p[0] = left ? r / 2 : r;
            p[1] = left ? g / 2 : g;
            p[2] = left ? b / 2 : b;
            if (with_alpha)
                p[3] = left ? 0 : 255;
        }
    }
    // The image borrows `pixels` without copying, so the vector has to outlive the write below.
    vips::VImage image = vips::VImage::new_from_memory(pixels.data(), pixels.size(), width, height,
                                                       bands, VIPS_FORMAT_UCHAR);
    image.write_to_file(path.c_str());
}

ScratchDataDir::ScratchDataDir()
{
    static std::atomic<int> serial{0};
    previous_ = std::filesystem::current_path();
    // The process number separates test programs running side by side, and the counter separates
    // folders within one program. A folder left by an earlier process with the same number is
    // cleared first.
    path_ = std::filesystem::temp_directory_path() /
            ("vantrel-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_ / "pics");
    write_picture(path_ / "pics" / "flower.jpg", 64, 36);
    write_picture(path_ / "pics" / "leaves.png", 40, 30, 200, 120, 30);
    write_picture(path_ / "cursor.png", 32, 32, 250, 250, 250, true);
    std::filesystem::current_path(path_);
}

ScratchDataDir::~ScratchDataDir()
{
    // The process has to leave the folder before it is deleted. The error_code overload used below
    // keeps a failed removal from throwing out of the destructor.
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

bool run_bound_by_file_permissions(const std::function<void()>& body)
{
    bool bound = false;
    std::thread([&] {
        // Capabilities belong to each thread; this one gives up those that
        // let root read any file, and ends with them.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        // Version 3 of the interface splits the capabilities over two 32-bit words, hence the
        // division and remainder by 32 below.
        __user_cap_data_struct data[2]{};
        if (syscall(SYS_capget, &header, data) == 0) {
            for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
                data[capability / 32].effective &= ~(1u << (capability % 32));
            bound = syscall(SYS_capset, &header, data) == 0;
        }
        // Runs whatever the calls above returned. An exception that escaped `body` would end the
        // whole process, because it would leave a std::thread. The join makes `bound` ready to
        // read.
        body();
    }).join();
    return bound;
}

}  // namespace vantrel::testing
