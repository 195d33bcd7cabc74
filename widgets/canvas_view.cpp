#include "widgets/canvas_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "widgets/picture_image.h"
#include "workspace/fitted_picture.h"

namespace vantrel {

namespace {

// Rebuild the cache when this many unchanged items are being painted live.
constexpr std::size_t kLiveItemsBeforeCaching = 64;

// std::lround for canvas coordinates, inline: a long chain's markers are
// placed thousands of times a frame.
int nearest(double x)
{
    return static_cast<int>(x < 0 ? x - 0.5 : x + 0.5);
}

QColor qcolor(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

// An area of the canvas (edge coordinates) where the view puts it on the screen.
QRectF on_screen(const ZoomView::Area& area, const ZoomView& view)
{
    const double z = view.zoom();
    return {(area.left - view.origin().x) * z, (area.top - view.origin().y) * z, (area.right - area.left) * z,
            (area.bottom - area.top) * z};
}

// An item where the view shows it: ovals (the markers) keep their size on
// the screen and move with their centre, lines keep their width. Nothing
// for an item wholly outside the window.
std::optional<CanvasItem> item_on_screen(const CanvasItem& item, const ZoomView& view, QSizeF window)
{
    CanvasItem out = item;
    if (item.kind == ItemKind::oval) {
        const PointF centre = view.to_screen({(item.x1 + item.x2) / 2, (item.y1 + item.y2) / 2});
        const double half_w = (item.x2 - item.x1) / 2, half_h = (item.y2 - item.y1) / 2;
        out.x1 = centre.x - half_w;
        out.x2 = centre.x + half_w;
        out.y1 = centre.y - half_h;
        out.y2 = centre.y + half_h;
    } else {
        const PointF from = view.to_screen({item.x1, item.y1});
        const PointF to = view.to_screen({item.x2, item.y2});
        out.x1 = from.x;
        out.y1 = from.y;
        out.x2 = to.x;
        out.y2 = to.y;
    }
    const double reach = out.width + 2;
    if (std::max(out.x1, out.x2) < -reach || std::min(out.x1, out.x2) > window.width() + reach ||
        std::max(out.y1, out.y2) < -reach || std::min(out.y1, out.y2) > window.height() + reach)
        return std::nullopt;
    return out;
}

}  // namespace

CanvasView::CanvasView(CanvasModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(1, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CanvasView::sync()
{
    // One request per change: a covered canvas (another page on top) is not
    // painted, and asking again every tick would only cost time; it is
    // painted in full when it is uncovered.
    if (model_.revision() != requested_revision_) {
        requested_revision_ = model_.revision();
        update();
    }
}

const QImage& CanvasView::image_for(const PictureHandle& picture) const
{
    auto found = images_.find(picture.get());
    if (found == images_.end()) {
        prune_images();
        found = images_.emplace(picture.get(), std::make_pair(picture, image_over(*picture))).first;
    }
    return found->second.second;
}

// Forgets converted images of pictures no longer on the canvas.
void CanvasView::prune_images() const
{
    for (auto it = images_.begin(); it != images_.end();) {
        if (it->second.first.use_count() <= 1)
            it = images_.erase(it);
        else
            ++it;
    }
}

// An antialiased circle with its outline, on a transparent image one pixel
// larger all round than the item's box.
const QImage& CanvasView::sprite_for(const CanvasItem& oval) const
{
    const double size_x = oval.x2 - oval.x1, size_y = oval.y2 - oval.y1;
    if (last_sprite_.image && last_sprite_.size_x == size_x && last_sprite_.size_y == size_y &&
        last_sprite_.width == oval.width && last_sprite_.fill == oval.fill && last_sprite_.outline == oval.outline)
        return *last_sprite_.image;
    const int w = static_cast<int>(std::lround(size_x));
    const int h = static_cast<int>(std::lround(size_y));
    const auto rgb = [](Rgb c) { return (std::uint64_t{c.r} << 16) | (c.g << 8) | c.b; };
    const std::uint64_t shape = (static_cast<std::uint64_t>(w & 0xfff) << 20) |
                                (static_cast<std::uint64_t>(h & 0xfff) << 8) |
                                static_cast<std::uint64_t>(std::lround(oval.width * 8) & 0xff);
    const SpriteKey key{shape, (rgb(oval.fill) << 24) | rgb(oval.outline)};
    auto found = sprites_.find(key);
    if (found != sprites_.end()) {
        last_sprite_ = {size_x, size_y, oval.width, oval.fill, oval.outline, &found->second};
        return found->second;
    }
    QImage sprite(w + 2, h + 2, QImage::Format_ARGB32_Premultiplied);
    sprite.fill(Qt::transparent);
    QPainter painter(&sprite);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(qcolor(oval.outline), oval.width));
    painter.setBrush(qcolor(oval.fill));
    // The outline runs just inside the item's box, so the rim is crisp.
    const double inset = oval.width / 2;
    painter.drawEllipse(QRectF(1 + inset, 1 + inset, w - oval.width, h - oval.width));
    painter.end();
    // Elements of the map stay where they are as it grows.
    const QImage& made = sprites_.emplace(key, sprite).first->second;
    last_sprite_ = {size_x, size_y, oval.width, oval.fill, oval.outline, &made};
    return made;
}

CanvasView::Stamp CanvasView::stamp_for(const CanvasItem& item) const
{
    if (item.kind == ItemKind::oval) {
        return {&sprite_for(item), QPoint(nearest(item.x1) - 1, nearest(item.y1) - 1)};
    }
    return {};
}

namespace {

// An opaque disc some item further up the stack will paint.
struct Disc {
    double x, y, radius;
};

// Whether a butt-ended line lies wholly under the disc.
bool line_under(const CanvasItem& line, const Disc& disc)
{
    if (disc.radius < 0)
        return false;
    const double dx = line.x2 - line.x1, dy = line.y2 - line.y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double half = line.width / 2;
    const double nx = length > 0 ? -dy / length * half : half;
    const double ny = length > 0 ? dx / length * half : 0.0;
    const double reach = disc.radius * disc.radius;
    const auto inside = [&](double x, double y) {
        return (x - disc.x) * (x - disc.x) + (y - disc.y) * (y - disc.y) <= reach;
    };
    return inside(line.x1 + nx, line.y1 + ny) && inside(line.x1 - nx, line.y1 - ny) &&
           inside(line.x2 + nx, line.y2 + ny) && inside(line.x2 - nx, line.y2 - ny);
}

}  // namespace

// Paints items bottom to top. Markers are stamped from images. What a later
// item will cover anyway is skipped: a marker stamped again at the same pixel
// further up, and a line lying under one of the next markers up, so a dense
// chain costs what its visible positions cost.
void CanvasView::paint_items(QPainter& painter, const std::vector<const CanvasItem*>& items,
                             bool skip_covered) const
{
    std::vector<Stamp>& stamps = stamps_;
    stamps.resize(items.size());
    std::size_t stamp_count = 0;
    const QImage* topmost = nullptr;  // the top marker's sprite, which a chain's markers share
    for (std::size_t i = 0; i < items.size(); ++i) {
        stamps[i] = stamp_for(*items[i]);
        if (stamps[i].image) {
            ++stamp_count;
            topmost = stamps[i].image;
        }
    }
    stamped_.start(size(), topmost, stamp_count);
    std::vector<char>& covered = covered_;
    covered.assign(items.size(), 0);
    std::array<Disc, 4> discs_above{};
    std::size_t disc_count = 0;
    Stamp last_met;  // a dense chain's next marker down often lands on the same pixel
    for (std::size_t i = items.size(); i-- > 0;) {
        const CanvasItem& item = *items[i];
        if (stamps[i].image) {
            const bool as_last = stamps[i].image == last_met.image && stamps[i].at == last_met.at;
            covered[i] = as_last || stamped_.insert(stamps[i].image, stamps[i].at);
            last_met = stamps[i];
            const double w = item.x2 - item.x1, h = item.y2 - item.y1;
            if (std::abs(w - h) < 0.5) {  // a circle: opaque inside its outline
                discs_above[disc_count % discs_above.size()] = {
                    item.x1 + w / 2, item.y1 + h / 2, w / 2 - item.width - 0.5};
                ++disc_count;
            }
        } else if (item.kind == ItemKind::line) {
            const std::size_t known = std::min(disc_count, discs_above.size());
            for (std::size_t d = 0; d < known && !covered[i]; ++d)
                covered[i] = line_under(item, discs_above[d]);
        } else {
            disc_count = 0;  // something else lies between: start afresh
        }
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (covered[i] && skip_covered)
            continue;
        if (stamps[i].image)
            painter.drawImage(stamps[i].at, *stamps[i].image);
        else
            paint_item(painter, *items[i]);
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
        // Butt ends, so a line stops at the points it joins. One shorter than
        // half a pixel covers too little to show.
        if (std::hypot(item.x2 - item.x1, item.y2 - item.y1) < 0.5)
            break;
        painter.setPen(QPen(qcolor(item.outline), item.width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(item.x1, item.y1), QPointF(item.x2, item.y2));
        break;
    }
}

void CanvasView::rebuild_cache(std::uint64_t bound)
{
    const qreal ratio = devicePixelRatioF();
    cache_ = QImage(size() * ratio, QImage::Format_RGB32);
    cache_.setDevicePixelRatio(ratio);
    cache_.fill(Qt::white);
    QPainter painter(&cache_);
    painter.setRenderHint(QPainter::Antialiasing);
    std::vector<const CanvasItem*> below;
    for (const CanvasItem& item : model_.items()) {
        if (item.z >= bound)
            break;
        below.push_back(&item);
    }
    paint_items(painter, below);
    cache_bound_ = bound;
    cache_valid_ = true;
}

void CanvasView::paint_zoomed_picture(QPainter& painter, const ZoomedDrawing& zoomed)
{
    painter.save();
    const ZoomView& view = zoomed.view;
    const QRect window(QPoint(0, 0), size());
    const QRectF whole = on_screen(zoomed.preview_area, view);
    const QRect picture = whole.toAlignedRect().intersected(window);
    // Grey only where the picture does not reach.
    const QRegion bare = QRegion(window).subtracted(QRegion(picture));
    for (const QRect& part : bare)
        painter.fillRect(part, qcolor(kBareCanvasColor));
    QRegion unsharp(picture);
    QRectF sharp;
    if (zoomed.sharp) {
        sharp = on_screen(zoomed.sharp_area, view);
        unsharp = unsharp.subtracted(QRegion(sharp.toRect().adjusted(1, 1, -1, -1)));
    }
    // The enlarged working copy, only where the sharp part does not reach
    // (after a pan step, a strip along the edge).
    if (zoomed.preview && !unsharp.isEmpty()) {
        painter.save();
        painter.setClipRegion(unsharp);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QImage& preview = image_for(zoomed.preview);
        const QRectF shown = QRectF(unsharp.boundingRect()).intersected(whole);
        const double per_x = preview.width() / whole.width(), per_y = preview.height() / whole.height();
        const QRectF source((shown.left() - whole.left()) * per_x, (shown.top() - whole.top()) * per_y,
                            shown.width() * per_x, shown.height() * per_y);
        painter.drawImage(shown, preview, source);
        painter.restore();
    }
    if (zoomed.sharp) {
        const QImage& part = image_for(zoomed.sharp);
        if (std::abs(sharp.width() - part.width()) < 1.0 && std::abs(sharp.height() - part.height()) < 1.0) {
            painter.drawImage(sharp.topLeft().toPoint(), part);  // drawn for this zoom: pixel for pixel
        } else {
            // Made for another zoom, until the next one arrives: scaled
            // quickly, as it is shown only for a moment.
            painter.setClipRect(picture);
            painter.drawImage(sharp, part);
        }
    }
    painter.restore();
}

void CanvasView::paint_zoomed(QPainter& painter)
{
    const ZoomedDrawing& zoomed = model_.zoomed();
    model_.mark_settled();
    cache_valid_ = false;  // the unzoomed cache is made afresh when the zoom ends
    // While the view moves (a pan or zoom step each paint) the picture is
    // painted straight onto the window; once it stays, it is kept, and a
    // paint for an edit draws it from there.
    const bool same_view = zoom_painted_view_.zoom() == zoomed.view.zoom() &&
                           zoom_painted_view_.origin() == zoomed.view.origin() &&
                           zoom_painted_sharp_ == zoomed.sharp.get() && zoom_painted_preview_ == zoomed.preview.get() &&
                           zoom_painted_size_ == size();
    zoom_painted_view_ = zoomed.view;
    zoom_painted_sharp_ = zoomed.sharp.get();
    zoom_painted_preview_ = zoomed.preview.get();
    zoom_painted_size_ = size();
    if (!same_view) {
        zoom_cache_ = QImage();
        paint_zoomed_picture(painter, zoomed);
    } else {
        if (zoom_cache_.isNull()) {
            const qreal ratio = devicePixelRatioF();
            zoom_cache_ = QImage(size() * ratio, QImage::Format_RGB32);
            zoom_cache_.setDevicePixelRatio(ratio);
            QPainter cache(&zoom_cache_);
            paint_zoomed_picture(cache, zoomed);
        }
        painter.drawImage(0, 0, zoom_cache_);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    std::vector<CanvasItem> shown;
    shown.reserve(model_.size());
    for (const CanvasItem& item : model_.items()) {
        if (item.kind == ItemKind::picture)
            continue;
        if (std::optional<CanvasItem> on = item_on_screen(item, zoomed.view, QSizeF(size())))
            shown.push_back(*on);
    }
    std::vector<const CanvasItem*> items;
    items.reserve(shown.size());
    for (const CanvasItem& item : shown)
        items.push_back(&item);
    paint_items(painter, items);
}

void CanvasView::paintEvent(QPaintEvent*)
{
    if (model_.zoomed().view.zoomed()) {
        QPainter painter(this);
        paint_zoomed(painter);
        return;
    }
    zoom_cache_ = QImage();
    const std::uint64_t touched = model_.lowest_touched();
    model_.mark_settled();
    const auto& items = model_.items();
    const std::uint64_t above_all = items.empty() ? 1 : items.back().z + 1;

    if (!cache_valid_ || cache_.deviceIndependentSize() != QSizeF(size()) ||
        touched < cache_bound_)
        rebuild_cache(std::min(touched, above_all));

    // Items above the cache, bottom to top; if many of them have stopped
    // changing, fold them into the cache.
    std::vector<const CanvasItem*>& live = live_;
    live.clear();
    std::size_t settled = 0;
    bool settled_picture = false;  // a whole picture costs more than many items
    const std::uint64_t settled_below = std::min(touched, above_all);
    for (auto it = items.rbegin(); it != items.rend() && it->z >= cache_bound_; ++it) {
        live.push_back(&*it);
        if (it->z < settled_below) {
            ++settled;
            settled_picture = settled_picture || it->kind == ItemKind::picture;
        }
    }
    if (settled > kLiveItemsBeforeCaching || settled_picture) {
        rebuild_cache(settled_below);
        live.erase(std::remove_if(live.begin(), live.end(),
                                  [&](const CanvasItem* item) { return item->z < cache_bound_; }),
                   live.end());
    }

    QPainter painter(this);
    painter.drawImage(0, 0, cache_);
    painter.setRenderHint(QPainter::Antialiasing);
    std::reverse(live.begin(), live.end());
    paint_items(painter, live);
}

QImage CanvasView::snapshot(bool skip_covered) const
{
    // The whole canvas, as without zoom: what a saved picture holds.
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    std::vector<const CanvasItem*> all;
    for (const CanvasItem& item : model_.items())
        all.push_back(&item);
    paint_items(painter, all, skip_covered);
    return image;
}

void CanvasView::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && left_pans_)) {
        pan_from_ = at;
        panned_ = true;
        QWidget::mousePressEvent(event);
        return;
    }
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier) && on_shift_left_press)
        on_shift_left_press(at.x(), at.y());
    else if (event->button() == Qt::LeftButton && on_left_press)
        on_left_press(at.x(), at.y());
    else if (event->button() == Qt::RightButton && on_right_press)
        on_right_press(at.x(), at.y());
    QWidget::mousePressEvent(event);
}

void CanvasView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (pan_from_) {
        const QPoint by = at - *pan_from_;
        pan_from_ = at;
        if (on_pan && !by.isNull())
            on_pan(by.x(), by.y());
        QWidget::mouseMoveEvent(event);
        return;
    }
    if ((event->buttons() & Qt::LeftButton) && on_left_drag)
        on_left_drag(at.x(), at.y());
    QWidget::mouseMoveEvent(event);
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (pan_from_ && (event->button() == Qt::MiddleButton || event->button() == Qt::LeftButton)) {
        pan_from_.reset();
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (event->button() == Qt::LeftButton && on_left_release)
        on_left_release(at.x(), at.y());
    QWidget::mouseReleaseEvent(event);
}

void CanvasView::wheelEvent(QWheelEvent* event)
{
    // A notch is 120; touchpads send smaller steps.
    const double notches = event->angleDelta().y() / 120.0;
    if (on_wheel && notches != 0) {
        const QPoint at = event->position().toPoint();
        on_wheel(notches, at.x(), at.y());
        event->accept();
        return;
    }
    QWidget::wheelEvent(event);
}

void CanvasView::resizeEvent(QResizeEvent* event)
{
    cache_valid_ = false;
    if (on_resize)
        on_resize(event->size().width(), event->size().height());
    QWidget::resizeEvent(event);
}

}  // namespace vantrel
