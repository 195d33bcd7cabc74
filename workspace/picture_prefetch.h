#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "workspace/picture.h"

namespace vantrel {

// A picture decoded ahead of need: the working copy of a file (width and
// height 0) or the file stretched to width x height.
struct PictureRequest {
    std::string path;
    int width = 0;
    int height = 0;
    friend bool operator==(const PictureRequest&, const PictureRequest&) = default;
};

// Decodes the requests one after another with `decode`, on the calling
// thread, keeping each result (or its failure) for take_prefetched. All of
// them are registered before the first is decoded, so a taker that comes
// early waits for its picture rather than decoding it a second time.
void prefetch_pictures(const std::vector<PictureRequest>& requests,
                       const std::function<Picture(const PictureRequest&)>& decode);

// The prefetched picture for the request, waited for if still being decoded,
// and handed out once per time it was requested; nothing if it wasn't. A
// failure to decode it is thrown here, as the decode itself would have.
std::optional<Picture> take_prefetched(const PictureRequest& request);

}  // namespace vantrel
