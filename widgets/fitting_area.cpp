#include "widgets/fitting_area.h"

#include <QLayout>
#include <algorithm>
#include <cmath>

#include "widgets/look.h"
#include "widgets/page_scale.h"

namespace vantrel {

FittingArea::FittingArea(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);  // Tab goes to the page's buttons
    make_white(this);
}

FittingArea::~FittingArea() = default;

void FittingArea::set_page(QWidget* page)
{
    setWidget(page);
    scale_ = std::make_unique<PageScale>(page);
}

double FittingArea::factor() const
{
    return scale_ ? scale_->factor() : 1.0;
}

void FittingArea::resizeEvent(QResizeEvent* event)
{
    fit();
    QScrollArea::resizeEvent(event);
}

void FittingArea::showEvent(QShowEvent* event)
{
    fit();
    QScrollArea::showEvent(event);
}

void FittingArea::fit()
{
    QWidget* page = widget();
    if (!scale_ || !page)
        return;
    const QSize room = maximumViewportSize();
    if (room.width() <= 0 || room.height() <= 0)
        return;
    // Sizes follow the factor nearly in proportion; a few rounds settle the
    // rounding of fonts and pixels.
    for (int round = 0; round < 4; ++round) {
        if (page->layout())
            page->layout()->activate();
        const double now = scale_->factor();
        const QSize hint = page->sizeHint();
        if (hint.isEmpty())
            return;
        const double full_width = hint.width() / now, full_height = hint.height() / now;
        const double wanted = std::min({1.0, room.width() / full_width, room.height() / full_height});
        // Hundredths, rounded down, so that it errs on the side of fitting.
        const double next = std::max(kSmallest, std::floor(wanted * 100.0) / 100.0);
        const bool fits = hint.width() <= room.width() && hint.height() <= room.height();
        if (next == now || (fits && next < now && now - next < 0.015))
            return;
        scale_->apply(next);
    }
}

}  // namespace vantrel
