#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pictures/picture.h"
#include "workspace/canvas_items.h"
#include "workspace/zoom_view.h"

namespace vantrel {

// Colours by name: "#rrggbb", or the X11 names the workspace uses
// ("purple" is X11's (160, 32, 240), "white", "black").
Rgb color_from_name(const std::string& name);

// How the canvas is shown while zoomed in: the view, and the pictures the
// picture item's place is drawn from instead of the fitted picture. Areas
// are in canvas edge coordinates (a pixel centred on x spans x .. x + 1).
struct ZoomedDrawing {
    ZoomView view;
    // The working copy, stretched over the picture's whole area: what shows
    // at once after every step, until the sharp part arrives.
    PictureHandle preview;
    ZoomView::Area preview_area{};
    // The visible part drawn sharp (Lanczos) for `sharp_zoom`; it lies at
    // its area whatever the zoom is now.
    PictureHandle sharp;
    ZoomView::Area sharp_area{};
    double sharp_zoom = 1.0;
};

// The canvas as data: items with ids in stacking order (first = bottom).
// The canvas view paints it; tests read it. The items lie side by side in
// one array, so a paint walks them at memory speed; creating, moving,
// finding and raising an item cost O(1) (amortised), so an animation frame
// that raises and redraws every point of a long chain costs time linear in
// the chain. Lowering, rare (a new picture goes under the chain), is O(n).
class CanvasModel {
public:
    ItemId create_picture(double x, double y, PictureHandle picture);
    ItemId create_oval(double x1, double y1, double x2, double y2, Rgb fill, Rgb outline,
                       double width = 1.0);
    ItemId create_line(double x1, double y1, double x2, double y2, Rgb color, double width);
    ItemId create_rectangle(double x1, double y1, double x2, double y2, Rgb fill, Rgb outline,
                            double width = 1.0);

    void move(ItemId id, double dx, double dy);
    // New corners or end points for an item, which keeps its id and place
    // in the stacking order.
    void set_coords(ItemId id, double x1, double y1, double x2, double y2);
    void raise(ItemId id);  // to the top of the stacking order
    void lower(ItemId id);  // to the bottom
    void remove(ItemId id);
    void clear();

    const CanvasItem* find(ItemId id) const;
    // Bottom to top; like find()'s pointers, valid until the next change.
    CanvasItems items() const { return {slots_.data(), slots_.data() + slots_.size(), size()}; }
    std::size_t size() const { return slots_.size() - gaps_; }
    std::size_t count(ItemKind kind) const;

    // The lowest stacking key moved, raised or removed since the last call
    // of mark_settled(): items below it are unchanged, so a view may keep
    // them painted. UINT64_MAX when nothing below the top has changed.
    std::uint64_t lowest_touched() const { return lowest_touched_; }
    void mark_settled() { lowest_touched_ = UINT64_MAX; }

    // Size reported by the canvas widget; 1 x 1 until it is laid out.
    int width() const { return width_; }
    int height() const { return height_; }
    void set_size(int width, int height);

    // How the canvas is shown; a view at zoom 1 draws the display list as it
    // is. Every change bumps the revision.
    const ZoomedDrawing& zoomed() const { return zoomed_; }
    void set_zoomed(ZoomedDrawing zoomed);

    // Bumped on every change so a view knows when to repaint.
    std::uint64_t revision() const { return revision_; }
    // Bumped whenever the stacking order changes (an item created, raised,
    // lowered or removed, the canvas cleared): while it stays, every item
    // keeps its place and its id.
    std::uint64_t stacking() const { return stacking_; }

private:
    ItemId add(CanvasItem item);
    void touch(std::uint64_t z);
    void renumber();
    // The slot holding an item, or nullptr for an id not on the canvas.
    CanvasItem* slot(ItemId id);
    const CanvasItem* slot(ItemId id) const;
    void place(ItemId id, std::size_t at);
    // Empties the slot a raised or removed item leaves.
    void empty_slot(std::size_t at);
    // Closes the empty slots and forgets the ids below the lowest one still
    // on the canvas. Done once the empty slots outnumber the items, so each
    // is closed once and raising and removing stay O(1) amortised.
    void close_gaps();

    static constexpr std::uint32_t kNoSlot = UINT32_MAX;
    // A short display list keeps this many empty slots before closing them.
    static constexpr std::size_t kGapsAlwaysKept = 64;
    // Items in stacking order, with the empty slots raised and removed items
    // left (id 0).
    std::vector<CanvasItem> slots_;
    std::size_t gaps_ = 0;
    // Where each item lies in slots_, by id counted from first_id_ (ids are
    // handed out in order and never reused): slot_of_ covers first_id_ up
    // to next_id_.
    std::vector<std::uint32_t> slot_of_;
    ItemId first_id_ = 1;
    ItemId next_id_ = 1;
    std::uint64_t next_z_ = 1;
    std::uint64_t lowest_touched_ = UINT64_MAX;
    ZoomedDrawing zoomed_;
    int width_ = 1;
    int height_ = 1;
    std::uint64_t revision_ = 0;
    std::uint64_t stacking_ = 0;
};

}  // namespace vantrel
