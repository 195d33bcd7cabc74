/*
 * Keeps the canvas's items in one array, bottom to top, and finds them by id through slot_of_,
 * whose entry for an id lies at id minus first_id_. Raising or removing an item leaves an empty
 * slot, and close_gaps later packs the array and rebuilds the table. Edits of items report the
 * lowest stacking key they affect through touch and count up revision_; changes to what exists or
 * in which order also count up stacking_. Operations on an unknown id do nothing.
 */
#include "workspace/canvas_model.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace vantrel {

Rgb color_from_name(const std::string& name)
{
    if (name.size() == 7 && name[0] == '#') {
        // Each channel is two hexadecimal digits: "#a020f0" gives 160, 32, 240, the same as
        // "purple".
        const auto channel = [&](int at) {
            return static_cast<std::uint8_t>(std::stoi(name.substr(at, 2), nullptr, 16));
        };
        return {channel(1), channel(3), channel(5)};
    }
    if (name == "purple")
        return {160, 32, 240};
    if (name == "white")
        return {255, 255, 255};
    if (name == "black")
        return {0, 0, 0};
    throw std::invalid_argument("unknown colour: " + name);
}

CanvasItem* CanvasModel::slot(ItemId id)
{
    return const_cast<CanvasItem*>(std::as_const(*this).slot(id));
}

const CanvasItem* CanvasModel::slot(ItemId id) const
{
    // Ids below first_id_ belong to items long gone whose table entries were dropped.
    if (id < first_id_ || id - first_id_ >= static_cast<ItemId>(slot_of_.size()))
        return nullptr;
    const std::uint32_t at = slot_of_[static_cast<std::size_t>(id - first_id_)];
    return at == kNoSlot ? nullptr : &slots_[at];
}

void CanvasModel::place(ItemId id, std::size_t at)
{
    slot_of_[static_cast<std::size_t>(id - first_id_)] = static_cast<std::uint32_t>(at);
}

void CanvasModel::empty_slot(std::size_t at)
{
    slots_[at] = CanvasItem{};  // lets go of a picture at once
    ++gaps_;
    // May pack the array, so pointers and indexes into slots_ are no longer valid after this call,
    // and the caller must have updated the id's table entry before it.
    if (gaps_ > kGapsAlwaysKept && gaps_ > size())
        close_gaps();
}

void CanvasModel::close_gaps()
{
    std::erase_if(slots_, [](const CanvasItem& item) { return item.id == 0; });
    gaps_ = 0;
    // Starting from next_id_ drops the whole table when no item is left. With first_id_ 10 and
    // items 14 and 17, four entries go and 14 becomes the first; 15 and 16 stay marked as having
    // no slot.
    ItemId lowest = next_id_;
    for (const CanvasItem& item : slots_)
        lowest = std::min(lowest, item.id);
    slot_of_.erase(slot_of_.begin(), slot_of_.begin() + static_cast<std::ptrdiff_t>(lowest - first_id_));
    first_id_ = lowest;
    for (std::size_t i = 0; i < slots_.size(); ++i)
        place(slots_[i].id, i);
}

ItemId CanvasModel::add(CanvasItem item)
{
    // The id and key passed in are overwritten. Ids rise by one and each adds one table entry,
    // which keeps the table's index in step with them.
    item.id = next_id_++;
    item.z = next_z_++;
    slots_.push_back(std::move(item));
    slot_of_.push_back(static_cast<std::uint32_t>(slots_.size() - 1));
    ++revision_;
    ++stacking_;
    return slots_.back().id;
}

void CanvasModel::touch(std::uint64_t z)
{
    lowest_touched_ = std::min(lowest_touched_, z);
    ++revision_;
}

ItemId CanvasModel::create_picture(double x, double y, PictureHandle picture)
{
    CanvasItem item;
    item.kind = ItemKind::picture;
    item.x1 = x;
    item.y1 = y;
    // Without a picture the bottom-right corner stays at 0, 0.
    if (picture) {
        item.x2 = x + picture->width;
        item.y2 = y + picture->height;
    }
    item.picture = std::move(picture);
    return add(std::move(item));
}

ItemId CanvasModel::create_oval(double x1, double y1, double x2, double y2, Rgb fill, Rgb outline,
                                double width)
{
    return add({0, ItemKind::oval, x1, y1, x2, y2, fill, true, outline, width, nullptr, 0});
}

ItemId CanvasModel::create_line(double x1, double y1, double x2, double y2, Rgb color, double width)
{
    return add({0, ItemKind::line, x1, y1, x2, y2, Rgb{}, false, color, width, nullptr, 0});
}

ItemId CanvasModel::create_rectangle(double x1, double y1, double x2, double y2, Rgb fill,
                                     Rgb outline, double width)
{
    return add({0, ItemKind::rectangle, x1, y1, x2, y2, fill, true, outline, width, nullptr, 0});
}

void CanvasModel::move(ItemId id, double dx, double dy)
{
    CanvasItem* item = slot(id);
    if (!item)
        return;
    touch(item->z);
    item->x1 += dx;
    item->x2 += dx;
    item->y1 += dy;
    item->y2 += dy;
}

void CanvasModel::set_coords(ItemId id, double x1, double y1, double x2, double y2)
{
    CanvasItem* item = slot(id);
    if (!item)
        return;
    touch(item->z);
    item->x1 = x1;
    item->y1 = y1;
    item->x2 = x2;
    item->y2 = y2;
}

void CanvasModel::raise(ItemId id)
{
    CanvasItem* item = slot(id);
    if (!item)
        return;
    touch(item->z);
    ++stacking_;
    // The index is taken before push_back, which may reallocate the array and leave item dangling.
    const std::size_t was = static_cast<std::size_t>(item - slots_.data());
    CanvasItem raised = std::move(*item);
    raised.z = next_z_++;
    slots_.push_back(std::move(raised));
    place(id, slots_.size() - 1);
    empty_slot(was);
}

void CanvasModel::lower(ItemId id)
{
    if (!slot(id))
        return;
    // Lowering changes what lies at the bottom: everything must be repainted.
    touch(0);
    ++stacking_;
    // Packed first so that the slots below this item all hold items; an empty one has id 0 and no
    // entry in the table to update.
    close_gaps();
    const std::size_t at = slot_of_[static_cast<std::size_t>(id - first_id_)];
    // Moves the item to the front and shifts those below it up by one: with C lowered, A B C D
    // becomes C A B D.
    std::rotate(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(at),
                slots_.begin() + static_cast<std::ptrdiff_t>(at) + 1);
    for (std::size_t i = 0; i <= at; ++i)
        place(slots_[i].id, i);
    // One less than the key of the item now above it: lowering the top of 5, 7, 9 gives it 4. If
    // that neighbour has 1, the result is 0 and all keys are dealt out anew.
    slots_.front().z = slots_.size() > 1 ? slots_[1].z - 1 : next_z_++;
    if (slots_.front().z == 0)  // keys ran out below: renumber from the bottom
        renumber();
}

void CanvasModel::renumber()
{
    next_z_ = 1;
    // Counting on from 1 keeps the order and leaves next_z_ above every key, so the next item
    // added still lands on top.
    for (CanvasItem& item : slots_) {
        if (item.id != 0)
            item.z = next_z_++;
    }
}

void CanvasModel::remove(ItemId id)
{
    const CanvasItem* item = slot(id);
    if (!item)
        return;
    touch(item->z);
    ++stacking_;
    // Must precede empty_slot, which may raise first_id_ past this id and so make its table index
    // invalid.
    place(id, kNoSlot);
    empty_slot(static_cast<std::size_t>(item - slots_.data()));
}

void CanvasModel::clear()
{
    slots_.clear();
    gaps_ = 0;
    slot_of_.clear();
    // Ids aren't used again after clearing: old ones now lie below first_id_ and find nothing.
    first_id_ = next_id_;
    touch(0);
    ++stacking_;
}

const CanvasItem* CanvasModel::find(ItemId id) const
{
    return slot(id);
}

std::size_t CanvasModel::count(ItemKind kind) const
{
    const CanvasItems all = items();
    return static_cast<std::size_t>(
        std::count_if(all.begin(), all.end(), [kind](const CanvasItem& item) { return item.kind == kind; }));
}

void CanvasModel::set_zoomed(ZoomedDrawing zoomed)
{
    zoomed_ = std::move(zoomed);
    ++revision_;
}

void CanvasModel::set_size(int width, int height)
{
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

}  // namespace vantrel
