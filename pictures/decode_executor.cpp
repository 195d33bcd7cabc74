#include "pictures/decode_executor.h"

#include <utility>

namespace vantrel {

WorkerThreadExecutor::WorkerThreadExecutor()
    : thread_([this](const std::stop_token& stop) { run(stop); })
{
}

WorkerThreadExecutor::~WorkerThreadExecutor()
{
    {
        const std::scoped_lock guard(lock_);
        jobs_.clear();
    }
    thread_.request_stop();
    thread_.join();
}

void WorkerThreadExecutor::submit(std::function<void()> job)
{
    {
        const std::scoped_lock guard(lock_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerThreadExecutor::run(const std::stop_token& stop)
{
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock guard(lock_);
            if (!wake_.wait(guard, stop, [this] { return !jobs_.empty(); }))
                return;  // asked to stop
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

}  // namespace vantrel
