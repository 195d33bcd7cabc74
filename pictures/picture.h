#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vantrel {

// A decoded picture in memory: packed 8-bit samples, rows top to bottom.
// channels is 3 (RGB; transparency already flattened over white) or
// 4 (RGBA, straight alpha; only where a picture is drawn over others).
struct Picture {
    int width = 0;
    int height = 0;
    int channels = 3;
    std::vector<std::uint8_t> pixels;  // width * height * channels bytes
    // The upright size of the picture in its file, before any shrinking or
    // stretching (0 when unknown): points measured on the picture can be
    // given in the photograph's own pixels. A copy turned by quarter turns
    // (turned_picture) has them turned with it, so that each side still
    // counts the file's pixels along it; the photograph's upright pixels
    // are the turned copy's turned back.
    int file_width = 0;
    int file_height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
};

using PictureHandle = std::shared_ptr<const Picture>;

}  // namespace vantrel
