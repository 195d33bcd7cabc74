#include "workspace/canvas_model.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace vantrel {

Rgb color_from_name(const std::string& name)
{
    if (name.size() == 7 && name[0] == '#') {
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

ItemId CanvasModel::add(CanvasItem item)
{
    item.id = next_id_++;
    item.z = next_z_++;
    items_.push_back(std::move(item));
    index_.emplace(items_.back().id, std::prev(items_.end()));
    ++revision_;
    ++stacking_;
    return items_.back().id;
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
    auto found = index_.find(id);
    if (found == index_.end())
        return;
    CanvasItem& item = *found->second;
    touch(item.z);
    item.x1 += dx;
    item.x2 += dx;
    item.y1 += dy;
    item.y2 += dy;
}

void CanvasModel::set_coords(ItemId id, double x1, double y1, double x2, double y2)
{
    auto found = index_.find(id);
    if (found == index_.end())
        return;
    CanvasItem& item = *found->second;
    touch(item.z);
    item.x1 = x1;
    item.y1 = y1;
    item.x2 = x2;
    item.y2 = y2;
}

void CanvasModel::raise(ItemId id)
{
    auto found = index_.find(id);
    if (found == index_.end())
        return;
    touch(found->second->z);
    ++stacking_;
    found->second->z = next_z_++;
    items_.splice(items_.end(), items_, found->second);
}

void CanvasModel::lower(ItemId id)
{
    auto found = index_.find(id);
    if (found == index_.end())
        return;
    // Lowering changes what lies at the bottom: everything must be repainted.
    touch(0);
    ++stacking_;
    items_.splice(items_.begin(), items_, found->second);
    found->second->z = items_.size() > 1 ? std::next(items_.begin())->z - 1 : next_z_++;
    if (found->second->z == 0)  // keys ran out below: renumber from the bottom
        renumber();
}

void CanvasModel::renumber()
{
    next_z_ = 1;
    for (CanvasItem& item : items_)
        item.z = next_z_++;
}

void CanvasModel::remove(ItemId id)
{
    auto found = index_.find(id);
    if (found == index_.end())
        return;
    touch(found->second->z);
    ++stacking_;
    items_.erase(found->second);
    index_.erase(found);
}

void CanvasModel::clear()
{
    items_.clear();
    index_.clear();
    touch(0);
    ++stacking_;
}

const CanvasItem* CanvasModel::find(ItemId id) const
{
    auto found = index_.find(id);
    return found == index_.end() ? nullptr : &*found->second;
}

std::size_t CanvasModel::count(ItemKind kind) const
{
    return static_cast<std::size_t>(std::count_if(
        items_.begin(), items_.end(), [kind](const CanvasItem& item) { return item.kind == kind; }));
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
