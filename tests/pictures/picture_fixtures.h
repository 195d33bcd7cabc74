#pragma once

// Pictures and folders the tests make for themselves: picture files of one
// colour, a scratch data folder, and file permissions that bind root too.

#include <filesystem>
#include <functional>

namespace vantrel::testing {

// Writes a picture file (format from the extension) filled with one colour,
// with a darker left half so stretching is visible.
void write_picture(const std::filesystem::path& path, int width, int height,
                   unsigned char r = 40, unsigned char g = 160, unsigned char b = 60,
                   bool with_alpha = false);

// A fresh temporary folder made the working directory for the test's
// lifetime, holding pics/flower.jpg (64 x 36), pics/leaves.png and
// cursor.png, as the program's data folder would.
class ScratchDataDir {
public:
    ScratchDataDir();
    ~ScratchDataDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// Runs `body` on a thread of its own that file permissions bind even when
// the tests run as root (it gives up the capabilities that override them),
// so that a file without read permission is unreadable there. Returns
// whether that could be arranged; `body` has run either way.
bool run_bound_by_file_permissions(const std::function<void()>& body);

}  // namespace vantrel::testing
