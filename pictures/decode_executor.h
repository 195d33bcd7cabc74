#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

namespace vantrel {

// Where the workspace's picture decodes run. A large picture takes seconds
// to decode, far too long for the GUI thread; the program gives the
// workspace a worker thread, the core tests keep the inline default so that
// every handler has had its whole effect by the time it returns. Jobs never
// touch the workspace: they leave their result for it to pick up.
class DecodeExecutor {
public:
    virtual ~DecodeExecutor() = default;
    virtual void submit(std::function<void()> job) = 0;
};

// Runs each job at once, on the caller's thread.
class InlineExecutor : public DecodeExecutor {
public:
    void submit(std::function<void()> job) override { job(); }
};

// Runs the jobs one after another, in the order given, on a thread of its
// own. When it is destroyed, the job running is finished and those still
// waiting are dropped.
class WorkerThreadExecutor : public DecodeExecutor {
public:
    WorkerThreadExecutor();
    ~WorkerThreadExecutor() override;
    void submit(std::function<void()> job) override;

private:
    void run(const std::stop_token& stop);

    std::mutex lock_;
    std::condition_variable_any wake_;
    std::deque<std::function<void()>> jobs_;
    std::jthread thread_;  // last: started once the rest exists
};

}  // namespace vantrel
