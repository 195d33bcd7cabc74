// Linked into every widget test. Qt's own threads (the QtTest watchdog, and
// the shared pool that QImage conversions and the raster engine use) are
// joined before main() returns, but each frees its thread data in its own
// thread-exit handler, a moment after the join. LeakSanitizer looks for
// leaks right at exit, and a thread still in that handler then leaves its
// data looking leaked. So, at exit, wait until those threads have ended.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

bool is_qt_thread_name(const std::string& name)
{
    return name == "Thread (pooled)" || name == "QtTest Watchdog";
}

bool qt_threads_running()
{
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && is_qt_thread_name(name))
            return true;
    }
    return false;
}

struct WaitForQtThreadsAtExit {
    ~WaitForQtThreadsAtExit()
    {
        // Bounded: a thread that never ends is not this wait's to report.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (qt_threads_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

// Made before main() runs, so it is destroyed after everything main() and
// Qt's own statics leave behind.
const WaitForQtThreadsAtExit wait_at_exit;

}  // namespace
