#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

namespace vantrel {

// One decode job. Its stop token asks it to give up part-way: a job that
// sees it has nothing left to deliver, and a decode given it ends early
// with DecodeCancelled (see picture_io.h).
using DecodeJob = std::function<void(std::stop_token)>;

// Where the workspace's picture decodes run. A large picture takes seconds
// to decode, far too long for the GUI thread; the program gives the
// workspace a worker thread, the core tests keep the inline default so that
// every handler has had its whole effect by the time it returns. Jobs never
// touch the workspace: they leave their result for it to pick up.
class DecodeExecutor {
public:
    virtual ~DecodeExecutor() = default;
    virtual void submit(DecodeJob job) = 0;
};

// Runs each job at once, on the caller's thread; nothing ever stops it.
class InlineExecutor : public DecodeExecutor {
public:
    void submit(DecodeJob job) override { job(std::stop_token()); }
};

// Runs the jobs one after another, in the order given, on a thread of its
// own.
class WorkerThreadExecutor : public DecodeExecutor {
public:
    WorkerThreadExecutor();
    // Stops, then waits for the job running to return.
    ~WorkerThreadExecutor() override;
    void submit(DecodeJob job) override;

    // For the program's exit: drops the jobs waiting, asks the one running
    // to stop, and drops every job submitted from now on. Returns at once.
    void stop();

private:
    void run(const std::stop_token& stop);

    std::mutex lock_;
    std::condition_variable_any wake_;
    std::deque<DecodeJob> jobs_;
    std::jthread thread_;  // last: started once the rest exists
};

}  // namespace vantrel
