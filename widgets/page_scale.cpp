/*
 * Scales a page by one factor and brings it back without drift. The constructor records the child
 * widgets, layouts and spacers as they are, so it has to run once the page is built and still at
 * full size. Calls to apply multiply those records, never the sizes now on screen, so 0.5 followed
 * by 1.0 restores the recorded sizes.
 */
#include "widgets/page_scale.h"

#include <QLabel>
#include <QLayout>
#include <QSpacerItem>
#include <QWidget>
#include <cmath>

namespace vantrel {

namespace {

int scaled(int value, double factor)
{
    return static_cast<int>(std::lround(value * factor));
}

// A limit of the widget's size: left alone where it is none (0 or the maximum).
int scaled_limit(int value, double factor)
{
    // A scaled QWIDGETSIZE_MAX would turn into a real cap, so it passes through. Real limits stop
    // at 1, since a minimum of 0 means none: 200 at 0.5 gives 100, 1 at 0.3 gives 1.
    return value <= 0 || value >= QWIDGETSIZE_MAX ? value : std::max(1, scaled(value, factor));
}

QSize scaled_limits(QSize size, double factor)
{
    return {scaled_limit(size.width(), factor), scaled_limit(size.height(), factor)};
}

void record_layout(QLayout* layout, std::vector<std::pair<QSpacerItem*, QSize>>& spacers)
{
    for (int i = 0; i < layout->count(); ++i) {
        if (QSpacerItem* spacer = layout->itemAt(i)->spacerItem())
            spacers.emplace_back(spacer, spacer->sizeHint());
    }
}

}  // namespace

PageScale::PageScale(QWidget* page) : page_(page)
{
    QList<QWidget*> widgets = page->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        WidgetBase base{widget, widget->font(), widget->minimumSize(), widget->maximumSize(), {}};
        if (auto* label = qobject_cast<QLabel*>(widget))
            base.pixmap = label->pixmap();
        widgets_.push_back(base);
    }
    QList<QLayout*> layouts = page->findChildren<QLayout*>();
    for (QLayout* layout : layouts) {
        LayoutBase base{layout, layout->contentsMargins(), layout->spacing(), {}};
        record_layout(layout, base.spacers);
        layouts_.push_back(std::move(base));
    }
}

void PageScale::apply(double factor)
{
    if (factor == factor_)
        return;
    factor_ = factor;
    for (const WidgetBase& base : widgets_) {
        // A widget deleted since the recording has left a null QPointer.
        if (!base.widget)
            continue;
        // A font carries its size in points or in pixels and reports -1 for the other, so only the
        // unit in use is scaled.
        QFont font = base.font;
        if (base.font.pointSizeF() > 0)
            font.setPointSizeF(base.font.pointSizeF() * factor);
        else if (base.font.pixelSize() > 0)
            font.setPixelSize(std::max(1, scaled(base.font.pixelSize(), factor)));
        base.widget->setFont(font);
        base.widget->setMinimumSize(scaled_limits(base.minimum, factor));
        base.widget->setMaximumSize(scaled_limits(base.maximum, factor));
        if (!base.pixmap.isNull()) {
            const QSize size(std::max(1, scaled(base.pixmap.width(), factor)),
                             std::max(1, scaled(base.pixmap.height(), factor)));
            // Only labels have a recorded pixmap, so the cast holds.
            static_cast<QLabel*>(base.widget.data())
                ->setPixmap(factor == 1.0 ? base.pixmap
                                          : base.pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
    }
    for (const LayoutBase& base : layouts_) {
        if (!base.layout)
            continue;
        const QMargins& m = base.margins;
        base.layout->setContentsMargins(scaled(m.left(), factor), scaled(m.top(), factor),
                                        scaled(m.right(), factor), scaled(m.bottom(), factor));
        // A negative spacing stands for no fixed distance, so it isn't scaled.
        if (base.spacing >= 0)
            base.layout->setSpacing(scaled(base.spacing, factor));
        for (const auto& [spacer, size] : base.spacers) {
            spacer->changeSize(scaled(size.width(), factor), scaled(size.height(), factor),
                               spacer->sizePolicy().horizontalPolicy(), spacer->sizePolicy().verticalPolicy());
        }
        // Changed spacers take effect only once their layout is invalidated.
        base.layout->invalidate();
    }
    page_->updateGeometry();
}

}  // namespace vantrel
