#pragma once

#include <QPoint>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <vector>

class QImage;

namespace vantrel {

// The stamps (an image placed at a pixel) one painting pass has met, so a
// stamp met again can be skipped. The pass's common image (a long chain's
// marker) is kept in a bitmap over the canvas when there are many stamps,
// which a chain walks through in order; other images, and stamps off the
// canvas, in a small hash table. Starting a pass forgets the last one.
class StampSet {
public:
    // A pass over a canvas of this size with `count` stamps, most of them
    // likely of the `common` image.
    void start(QSize canvas, const QImage* common, std::size_t count);
    // Whether this stamp was met before in this pass; it is met from now on.
    bool insert(const QImage* image, QPoint at);

private:
    bool insert_hashed(const QImage* image, QPoint at);

    // From this many stamps on, the bitmap is worth clearing for a pass.
    static constexpr std::size_t kStampsForBitmap = 256;
    const QImage* common_ = nullptr;  // nullptr: no bitmap in this pass
    int width_ = 0, height_ = 0;
    std::vector<std::uint64_t> bits_;
    // Open addressing, an entry counting for the pass whose number it holds.
    struct Entry {
        const QImage* image;
        int x, y;
        std::uint32_t pass;
    };
    std::vector<Entry> table_;
    std::uint32_t pass_ = 0;
    std::size_t mask_ = 0;  // this pass uses the table's first mask_ + 1 entries
};

}  // namespace vantrel
