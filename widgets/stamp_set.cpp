#include "widgets/stamp_set.h"

#include <algorithm>

namespace vantrel {

void StampSet::start(QSize canvas, const QImage* common, std::size_t count)
{
    common_ = count >= kStampsForBitmap && canvas.width() > 0 && canvas.height() > 0 ? common : nullptr;
    if (common_) {
        width_ = canvas.width();
        height_ = canvas.height();
        const std::size_t words = (static_cast<std::size_t>(width_) * height_ + 63) / 64;
        bits_.assign(words, 0);
    }
    // Room for every stamp, as any may lie off the canvas; at most half
    // full, and no larger: a small table stays in the cache.
    std::size_t table = 64;
    while (table < 2 * count)
        table *= 2;
    mask_ = table - 1;
    if (table_.size() < table) {
        table_.assign(table, Entry{nullptr, 0, 0, 0});
        pass_ = 0;
    }
    if (++pass_ == 0) {  // the pass numbers ran out: start them again
        std::fill(table_.begin(), table_.end(), Entry{nullptr, 0, 0, 0});
        pass_ = 1;
    }
}

bool StampSet::insert(const QImage* image, QPoint at)
{
    if (image == common_ && at.x() >= 0 && at.y() >= 0 && at.x() < width_ && at.y() < height_) {
        const std::size_t bit = static_cast<std::size_t>(at.y()) * width_ + at.x();
        std::uint64_t& word = bits_[bit / 64];
        const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
        const bool met = word & mask;
        word |= mask;
        return met;
    }
    return insert_hashed(image, at);
}

bool StampSet::insert_hashed(const QImage* image, QPoint at)
{
    // Stamps within a 4 x 4 pixel block take neighbouring entries, so a run
    // of nearby stamps reads a few cache lines, not one each.
    const std::uint64_t block = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(at.x() >> 2)) << 32) |
                                static_cast<std::uint32_t>(at.y() >> 2);
    const std::uint64_t hash = (reinterpret_cast<std::uintptr_t>(image) ^ block) * 0x9e3779b97f4a7c15ULL;
    const std::size_t within = static_cast<std::size_t>((at.x() & 3) | ((at.y() & 3) << 2));
    for (std::size_t i = ((static_cast<std::size_t>(hash >> 40) << 4) + within) & mask_;; i = (i + 1) & mask_) {
        Entry& entry = table_[i];
        if (entry.pass != pass_) {
            entry = {image, at.x(), at.y(), pass_};
            return false;
        }
        if (entry.image == image && entry.x == at.x() && entry.y == at.y())
            return true;
    }
}

}  // namespace vantrel
