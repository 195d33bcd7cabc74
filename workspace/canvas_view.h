#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "workspace/canvas_model.h"

namespace vantrel {

// Paints a canvas display list at one canvas pixel per logical screen pixel,
// origin top-left, no scrolling. Items below the lowest one changed since
// the last paint are kept in a cached image, so an animation frame repaints
// only what moves.
class CanvasView : public QWidget {
    Q_OBJECT
public:
    explicit CanvasView(CanvasModel& model, QWidget* parent = nullptr);

    // Left-button presses (canvas pixels) and size changes.
    std::function<void(int x, int y)> on_left_press;
    std::function<void(int width, int height)> on_resize;

    // Schedules a repaint when the display list has changed.
    void sync();

    // Renders the display list into an image of the canvas's size.
    QImage render() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paint_item(QPainter& painter, const CanvasItem& item) const;
    const QImage& image_for(const PictureHandle& picture) const;
    void rebuild_cache(std::uint64_t bound);
    void prune_images() const;

    CanvasModel& model_;
    std::uint64_t painted_revision_ = UINT64_MAX;
    QImage cache_;
    std::uint64_t cache_bound_ = 0;  // the cache holds every item with z below this
    bool cache_valid_ = false;
    mutable std::unordered_map<const Picture*, std::pair<PictureHandle, QImage>> images_;
};

}  // namespace vantrel
