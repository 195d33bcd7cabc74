#include "pictures/decode_executor.h"

#include <utility>

namespace vantrel {

WorkerThreadExecutor::WorkerThreadExecutor()
    : thread_([this](const std::stop_token& stop) { run(stop); })
{
}

WorkerThreadExecutor::~WorkerThreadExecutor()
{
    stop();
    thread_.join();
}

void WorkerThreadExecutor::stop()
{
    // Under the lock, so that no job slips in between; the request wakes
    // the thread if it waits for a job, and reaches the job running through
    // the token it was given.
    const std::scoped_lock guard(lock_);
    thread_.request_stop();
    jobs_.clear();
}

void WorkerThreadExecutor::submit(DecodeJob job)
{
    {
        const std::scoped_lock guard(lock_);
        if (thread_.get_stop_token().stop_requested())
            return;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerThreadExecutor::run(const std::stop_token& stop)
{
    while (true) {
        DecodeJob job;
        {
            std::unique_lock guard(lock_);
            if (!wake_.wait(guard, stop, [this] { return !jobs_.empty(); }) || stop.stop_requested())
                return;  // asked to stop
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job(stop);
    }
}

}  // namespace vantrel
