/*
 * The constructor notes the current directory, creates a uniquely named folder and enters it; the
 * destructor goes back and deletes that folder with its contents. The working directory belongs to
 * the whole process, so objects alive together must be nested, the later one destroyed first.
 */
#pragma once

// A fresh temporary folder made the working directory for a test's
// lifetime, on every system the plain layers' tests run on.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace vantrel::testing {

class ScratchFolder {
public:
    ScratchFolder()
    {
        static std::atomic<int> serial{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        const std::string unique = std::to_string(std::random_device{}()) + "-" + std::to_string(stamp) + "-" +
                                   std::to_string(serial++);
        previous_ = std::filesystem::current_path();
        path_ = std::filesystem::temp_directory_path() / ("vantrel-test-" + unique);
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        // Leaving comes before removing, since some systems refuse to delete a current directory.
        // Errors are dropped because a destructor must not throw.
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

}  // namespace vantrel::testing
