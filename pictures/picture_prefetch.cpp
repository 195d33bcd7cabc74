/*
 * Pairs each request with a future in a mutex-guarded list, filled before the decoding thread
 * starts and emptied by take_prefetched. The thread reaches the takers through its promises alone,
 * so the lock covers just the changes to the list.
 */
#include "pictures/picture_prefetch.h"

#include <future>
#include <mutex>
#include <utility>

namespace vantrel {

namespace {

struct Pending {
    PictureRequest request;
    std::future<Picture> picture;
};

// The start-up pictures decoded ahead of the window, until taken.
struct PrefetchStore {
    std::mutex lock;
    std::vector<Pending> pending;
};

PrefetchStore& store()
{
    static PrefetchStore instance;
    return instance;
}

}  // namespace

std::jthread prefetch_in_background(const std::vector<PictureRequest>& requests,
                                    PictureDecode decode)
{
    std::vector<std::promise<Picture>> promises(requests.size());
    {
        const std::scoped_lock guard(store().lock);
        for (std::size_t i = 0; i < requests.size(); ++i)
            store().pending.push_back({requests[i], promises[i].get_future()});
    }
    return std::jthread([requests, promises = std::move(promises), decode = std::move(decode)]() mutable {
        for (std::size_t i = 0; i < requests.size(); ++i) {
            try {
                promises[i].set_value(decode(requests[i]));
            } catch (...) {
                // A failed decode fills its own promise and the loop goes on, so the requests
                // after it are still served.
                promises[i].set_exception(std::current_exception());
            }
        }
    });
}

std::optional<Picture> take_prefetched(const PictureRequest& request)
{
    std::future<Picture> picture;
    {
        const std::scoped_lock guard(store().lock);
        auto& pending = store().pending;
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            // The entry leaves the list under the lock, so two takers can't get the same one. A
            // request listed twice has two entries, and each call takes one.
            if (it->request == request) {
                picture = std::move(it->picture);
                pending.erase(it);
                break;
            }
        }
    }
    if (!picture.valid())
        return std::nullopt;
    // Waits outside the lock, so takers of other pictures aren't held up.
    return picture.get();
}

}  // namespace vantrel
