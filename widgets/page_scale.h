#pragma once

#include <QFont>
#include <QMargins>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <vector>

class QLayout;
class QSpacerItem;
class QWidget;

namespace vantrel {

// A page drawn smaller, as a whole: its texts, fixed sizes, pictures,
// margins and spacings all by one factor, so that its proportions stay
// those of its full size. What the page looks like at full size is taken
// when this is made, and every factor starts again from it.
class PageScale {
public:
    explicit PageScale(QWidget* page);

    void apply(double factor);
    double factor() const { return factor_; }

private:
    struct WidgetBase {
        QPointer<QWidget> widget;
        QFont font;
        QSize minimum, maximum;
        QPixmap pixmap;  // a label's picture
    };
    struct LayoutBase {
        QPointer<QLayout> layout;
        QMargins margins;
        int spacing = 0;
        std::vector<std::pair<QSpacerItem*, QSize>> spacers;
    };

    QWidget* page_;
    std::vector<WidgetBase> widgets_;
    std::vector<LayoutBase> layouts_;
    double factor_ = 1.0;
};

}  // namespace vantrel
