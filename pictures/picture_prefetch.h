#pragma once

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "pictures/picture.h"

namespace vantrel {

// A picture decoded ahead of need: the working copy of a file (width and
// height 0) or the file stretched to width x height.
struct PictureRequest {
    std::string path;
    int width = 0;
    int height = 0;
    friend bool operator==(const PictureRequest&, const PictureRequest&) = default;
};

using PictureDecode = std::function<Picture(const PictureRequest&)>;

// Registers the requests at once, on the calling thread, then decodes them
// one after another with `decode` on a thread of its own, keeping each
// result (or its failure) for take_prefetched. As every request is known
// before this returns, a taker never misses its picture however early it
// comes: it waits for it rather than decoding it a second time (and leaving
// the prefetched copy to be handed to someone else later). The thread is
// joined when the handle goes out of scope.
std::jthread prefetch_in_background(const std::vector<PictureRequest>& requests,
                                    PictureDecode decode);

// The prefetched picture for the request, waited for if still being decoded,
// and handed out once per time it was requested; nothing if it wasn't. A
// failure to decode it is thrown here, as the decode itself would have.
std::optional<Picture> take_prefetched(const PictureRequest& request);

}  // namespace vantrel
