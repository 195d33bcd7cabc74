#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>

namespace vantrel {

// Where background jobs leave what they found, of which only the newest
// request's result counts: a request made later voids every earlier one,
// including a result already left and not yet taken. The GUI thread asks
// and takes; the jobs, which hold it through a shared pointer as they may
// outlive their asker, check whether they are still wanted and deliver.
template <typename Result>
class NewestResult {
public:
    // A new request; what is left for an older one is void from now on.
    std::uint64_t ask()
    {
        const std::scoped_lock guard(lock_);
        finished_.reset();
        ready_.store(false, std::memory_order_relaxed);
        return ++newest_;
    }
    // Voids every request so far without asking anew.
    void forget() { ask(); }

    bool wanted(std::uint64_t id) const
    {
        const std::scoped_lock guard(lock_);
        return newest_ == id;
    }
    // Kept only while `id` is the newest request.
    void deliver(std::uint64_t id, Result result)
    {
        const std::scoped_lock guard(lock_);
        if (newest_ == id) {
            finished_ = std::move(result);
            ready_.store(true, std::memory_order_release);
        }
    }
    // The newest request's result, once; nothing before it is delivered.
    std::optional<Result> take()
    {
        // The GUI thread asks every tick; nearly always there is nothing,
        // which the flag tells without taking the lock.
        std::optional<Result> taken;
        if (!ready_.load(std::memory_order_acquire))
            return taken;
        const std::scoped_lock guard(lock_);
        taken.swap(finished_);
        ready_.store(false, std::memory_order_relaxed);
        return taken;
    }

private:
    mutable std::mutex lock_;
    std::uint64_t newest_ = 0;
    std::optional<Result> finished_;
    std::atomic<bool> ready_ = false;  // finished_ holds a result
};

}  // namespace vantrel
