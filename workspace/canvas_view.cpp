/*
 * Draws the model's items bottom to top over a white ground, the lower ones from a cached image
 * and the rest live. sync() compares revisions and requests a paint; paintEvent() then asks the
 * model for the lowest touched key, which decides how much of the cache still holds. render() goes
 * through the same paint_item() but leaves the cache and the model's settled mark alone.
 */
#include "workspace/canvas_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <vector>

#include "app/picture_image.h"

namespace vantrel {

namespace {

// Rebuild the cache when this many unchanged items are being painted live.
constexpr std::size_t kLiveItemsBeforeCaching = 64;

QColor qcolor(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

}  // namespace

CanvasView::CanvasView(CanvasModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    // Qt then skips clearing the background, so each paint must cover the whole widget; the
    // white-filled cache does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(1, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CanvasView::sync()
{
    if (model_.revision() != painted_revision_)
        update();
}

const QImage& CanvasView::image_for(const PictureHandle& picture) const
{
    auto found = images_.find(picture.get());
    if (found == images_.end()) {
        prune_images();
        // The map keeps a handle beside the image, so a picture's address can't be reused by
        // another while it serves as a key.
        found = images_.emplace(picture.get(), std::make_pair(picture, to_qimage(*picture))).first;
    }
    return found->second.second;
}

// Forgets converted images of pictures no longer on the canvas.
void CanvasView::prune_images() const
{
    for (auto it = images_.begin(); it != images_.end();) {
        // A count of 1 means that only this map still holds the picture.
        if (it->second.first.use_count() <= 1)
            it = images_.erase(it);
        else
            ++it;
    }
}

void CanvasView::paint_item(QPainter& painter, const CanvasItem& item) const
{
    switch (item.kind) {
    case ItemKind::picture:
        if (item.picture && !item.picture->empty())
            painter.drawImage(QPointF(item.x1, item.y1), image_for(item.picture));
        break;
    case ItemKind::oval:
        painter.setPen(QPen(qcolor(item.outline), item.width));
        painter.setBrush(qcolor(item.fill));
        painter.drawEllipse(QRectF(QPointF(item.x1, item.y1), QPointF(item.x2, item.y2)));
        break;
    case ItemKind::rectangle:
        painter.setPen(QPen(qcolor(item.outline), item.width));
        painter.setBrush(qcolor(item.fill));
        painter.drawRect(QRectF(QPointF(item.x1, item.y1), QPointF(item.x2, item.y2)));
        break;
    case ItemKind::line:
        painter.setPen(QPen(qcolor(item.outline), item.width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(item.x1, item.y1), QPointF(item.x2, item.y2));
        break;
    }
}

void CanvasView::rebuild_cache(std::uint64_t bound)
{
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels: a 400 x 300 widget at ratio 1.5 gets 600 x 450, while painting stays
    // in canvas coordinates.
    cache_ = QImage(size() * ratio, QImage::Format_RGB32);
    cache_.setDevicePixelRatio(ratio);
    cache_.fill(Qt::white);
    QPainter painter(&cache_);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const CanvasItem& item : model_.items()) {
        // Keys rise along the items, so the first one at the bound ends the copy.
        if (item.z >= bound)
            break;
        paint_item(painter, item);
    }
    cache_bound_ = bound;
    cache_valid_ = true;
}

void CanvasView::paintEvent(QPaintEvent*)
{
    const std::uint64_t touched = model_.lowest_touched();
    model_.mark_settled();
    const auto& items = model_.items();
    // Caps the bound just above the top item. With touched at UINT64_MAX and no cap, items created
    // later would count as cached and be left out.
    const std::uint64_t above_all = items.empty() ? 1 : items.back().z + 1;

    if (!cache_valid_ || cache_.deviceIndependentSize() != QSizeF(size()) ||
        touched < cache_bound_)
        rebuild_cache(std::min(touched, above_all));

    // Items above the cache, bottom to top; if many of them have stopped
    // changing, fold them into the cache.
    std::vector<const CanvasItem*> live;
    std::size_t settled = 0;
    const std::uint64_t settled_below = std::min(touched, above_all);
    for (auto it = items.rbegin(); it != items.rend() && it->z >= cache_bound_; ++it) {
        live.push_back(&*it);
        if (it->z < settled_below)
            ++settled;
    }
    // With 100 live items keyed 1 to 100 and 90 the lowest touched, 89 are settled; the cache
    // takes them and 90 to 100 stay live.
    if (settled > kLiveItemsBeforeCaching) {
        rebuild_cache(settled_below);
        live.erase(std::remove_if(live.begin(), live.end(),
                                  [&](const CanvasItem* item) { return item->z < cache_bound_; }),
                   live.end());
    }

    QPainter painter(this);
    painter.drawImage(0, 0, cache_);
    painter.setRenderHint(QPainter::Antialiasing);
    // live was gathered from the top down, so it is walked backwards to paint bottom first.
    for (auto it = live.rbegin(); it != live.rend(); ++it)
        paint_item(painter, **it);
    painted_revision_ = model_.revision();
}

QImage CanvasView::render() const
{
    // One image pixel per canvas pixel, whatever the screen's ratio.
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const CanvasItem& item : model_.items())
        paint_item(painter, item);
    return image;
}

void CanvasView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && on_left_press) {
        const QPoint at = event->position().toPoint();
        on_left_press(at.x(), at.y());
    }
    QWidget::mousePressEvent(event);
}

void CanvasView::resizeEvent(QResizeEvent* event)
{
    cache_valid_ = false;
    if (on_resize)
        on_resize(event->size().width(), event->size().height());
    QWidget::resizeEvent(event);
}

}  // namespace vantrel
