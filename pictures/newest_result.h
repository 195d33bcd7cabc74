#pragma once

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
        if (newest_ == id)
            finished_ = std::move(result);
    }
    // The newest request's result, once; nothing before it is delivered.
    std::optional<Result> take()
    {
        std::optional<Result> taken;
        const std::scoped_lock guard(lock_);
        taken.swap(finished_);
        return taken;
    }

private:
    mutable std::mutex lock_;
    std::uint64_t newest_ = 0;
    std::optional<Result> finished_;
};

}  // namespace vantrel
