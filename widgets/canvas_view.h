#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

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

    // Left-button presses, moves while it is held and its release, right
    // button presses (canvas pixels), and size changes.
    std::function<void(int x, int y)> on_left_press;
    // A left press with Shift held, when set; otherwise such a press is a
    // plain one.
    std::function<void(int x, int y)> on_shift_left_press;
    std::function<void(int x, int y)> on_left_drag;
    std::function<void(int x, int y)> on_left_release;
    std::function<void(int x, int y)> on_right_press;
    std::function<void(int width, int height)> on_resize;

    // Schedules a repaint when the display list has changed.
    void sync();

    // The whole display list painted into an image of the canvas's size,
    // skipping what later items cover (as the screen does) or not.
    QImage snapshot(bool skip_covered = true) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Stamp {
        const QImage* image = nullptr;
        QPoint at;
    };
    Stamp stamp_for(const CanvasItem& item) const;
    void paint_items(QPainter& painter, const std::vector<const CanvasItem*>& items,
                     bool skip_covered = true) const;
    void paint_item(QPainter& painter, const CanvasItem& item) const;
    const QImage& image_for(const PictureHandle& picture) const;
    const QImage& sprite_for(const CanvasItem& oval) const;
    void rebuild_cache(std::uint64_t bound);
    void prune_images() const;

    CanvasModel& model_;
    std::uint64_t requested_revision_ = UINT64_MAX;
    QImage cache_;
    std::uint64_t cache_bound_ = 0;  // the cache holds every item with z below this
    bool cache_valid_ = false;
    mutable std::unordered_map<const Picture*, std::pair<PictureHandle, QImage>> images_;
    // Markers are drawn from ready-made images: a long chain has thousands
    // of identical circles, and blitting one is far cheaper than shaping it.
    struct SpriteKey {
        std::uint64_t shape, colors;
        bool operator==(const SpriteKey&) const = default;
    };
    struct SpriteKeyHash {
        std::size_t operator()(const SpriteKey& key) const
        {
            return std::hash<std::uint64_t>()(key.shape * 0x9e3779b97f4a7c15ULL ^ key.colors);
        }
    };
    mutable std::unordered_map<SpriteKey, QImage, SpriteKeyHash> sprites_;
};

}  // namespace vantrel
