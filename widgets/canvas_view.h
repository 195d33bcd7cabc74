#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "widgets/stamp_set.h"
#include "workspace/canvas_model.h"

namespace vantrel {

// Paints a canvas display list. Unzoomed, one canvas pixel is one logical
// screen pixel, origin top-left; items below the lowest one changed since
// the last paint are kept in a cached image, so an animation frame repaints
// only what moves. Zoomed (CanvasModel::zoomed()), the picture is drawn from
// the zoom's own pictures and every other item goes where the view puts it,
// markers and lines at their own size on the screen.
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
    // The wheel, in notches (120ths of the wheel's angle / 120), at a window pixel.
    std::function<void(double notches, int x, int y)> on_wheel;
    // A drag that pans: by (dx, dy) window pixels since the last one
    // (the middle button, or the left one while panning is held).
    std::function<void(int dx, int dy)> on_pan;

    // While true, the left button pans instead of pressing (Space held).
    void set_left_pans(bool pans)
    {
        left_pans_ = pans;
        if (pans)
            panned_ = false;
    }
    bool panned_since_left_pans() const { return panned_; }

    // Schedules a repaint when the display list has changed; called after
    // every event and tick the workspace handled.
    virtual void sync();

    // The whole display list painted into an image of the canvas's size,
    // skipping what later items cover (as the screen does) or not.
    QImage snapshot(bool skip_covered = true) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The zoomed view: the picture layer, cached while the view and its
    // pictures stay, and every other item mapped onto the screen.
    void paint_zoomed(QPainter& painter);
    void paint_zoomed_picture(QPainter& painter, const ZoomedDrawing& zoomed);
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
    // The zoomed picture as last painted, kept once the view stays.
    QImage zoom_cache_;
    ZoomView zoom_painted_view_;
    const Picture* zoom_painted_sharp_ = nullptr;
    const Picture* zoom_painted_preview_ = nullptr;
    QSize zoom_painted_size_;
    bool left_pans_ = false;
    bool panned_ = false;
    std::optional<QPoint> pan_from_;
    // The pictures on the canvas as images over their own pixels; each
    // entry holds its picture, so the image stays valid while it is kept.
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
    // The oval last given a sprite: the markers of a chain are alike, so most
    // ovals take the same sprite without working out its key.
    struct LastSprite {
        double size_x = 0, size_y = 0, width = 0;
        Rgb fill{}, outline{};
        const QImage* image = nullptr;
    };
    mutable LastSprite last_sprite_;
    // What painting the items works out for each of them, kept from paint
    // to paint so an animation frame allocates nothing.
    mutable std::vector<Stamp> stamps_;
    mutable std::vector<char> covered_;
    mutable std::vector<const CanvasItem*> live_;
    // The stamps met in a pass (kept from paint to paint, so a frame
    // allocates nothing).
    mutable StampSet stamped_;
};

}  // namespace vantrel
