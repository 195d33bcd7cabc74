#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "pictures/picture.h"

namespace vantrel {

using ItemId = std::int64_t;

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

enum class ItemKind { picture, oval, line, rectangle };

// One item of the canvas display list. Coordinates are canvas pixels from
// the top-left corner; for a picture (x1, y1) is its top-left corner, for an
// oval or rectangle the bounding box is (x1, y1)-(x2, y2), for a line the
// end points.
struct CanvasItem {
    ItemId id = 0;  // 0 only for an empty slot, never for an item
    ItemKind kind = ItemKind::oval;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Rgb fill{};
    bool filled = true;
    Rgb outline{};       // outline of ovals and rectangles, colour of lines
    double width = 1.0;  // outline or line width in pixels
    PictureHandle picture;
    std::uint64_t z = 0;  // stacking key: larger is higher; raising gives a new one
};

// The canvas's items bottom to top, as they lie in its array: raising or
// removing an item leaves an empty slot behind, which the walk steps over.
class CanvasItems {
public:
    class iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = CanvasItem;
        using difference_type = std::ptrdiff_t;
        using pointer = const CanvasItem*;
        using reference = const CanvasItem&;

        iterator() = default;
        reference operator*() const { return *at_; }
        pointer operator->() const { return at_; }
        iterator& operator++()
        {
            do
                ++at_;
            while (at_ != end_ && at_->id == 0);
            return *this;
        }
        iterator operator++(int)
        {
            iterator was = *this;
            ++*this;
            return was;
        }
        iterator& operator--()
        {
            do
                --at_;
            while (at_->id == 0);
            return *this;
        }
        iterator operator--(int)
        {
            iterator was = *this;
            --*this;
            return was;
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a.at_ == b.at_; }

    private:
        friend class CanvasItems;
        iterator(const CanvasItem* at, const CanvasItem* end) : at_(at), end_(end) {}
        const CanvasItem* at_ = nullptr;
        const CanvasItem* end_ = nullptr;
    };
    using const_iterator = iterator;
    using reverse_iterator = std::reverse_iterator<iterator>;

    CanvasItems(const CanvasItem* first, const CanvasItem* last, std::size_t count)
        : first_(first), last_(last), count_(count)
    {
    }

    iterator begin() const
    {
        const CanvasItem* at = first_;
        while (at != last_ && at->id == 0)
            ++at;
        return {at, last_};
    }
    iterator end() const { return {last_, last_}; }
    reverse_iterator rbegin() const { return reverse_iterator(end()); }
    reverse_iterator rend() const { return reverse_iterator(begin()); }
    const CanvasItem& front() const { return *begin(); }
    const CanvasItem& back() const { return *std::prev(end()); }
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }

private:
    const CanvasItem* first_;
    const CanvasItem* last_;
    std::size_t count_;
};

}  // namespace vantrel
