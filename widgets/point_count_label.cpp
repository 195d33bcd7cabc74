/*
 * Shows a text over the canvas near its top left corner, hides when there is none, and lets clicks
 * through to the canvas.
 */
#include "widgets/point_count_label.h"

#include "widgets/look.h"

namespace vantrel {

PointCountLabel::PointCountLabel(QWidget* canvas) : QLabel(canvas)
{
    setObjectName(QStringLiteral("point_count"));
    setFont(times_font(14));
    setTextFormat(Qt::PlainText);
    // Black on almost opaque white reads on light and dark pictures alike.
    setStyleSheet(QStringLiteral("QLabel { color: black; background: rgba(255, 255, 255, 220); "
                                 "border: 1px solid black; padding: 1px 6px; }"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    move(kInset, kInset);
    hide();
}

void PointCountLabel::show_count(const std::optional<std::string>& text)
{
    if (!text) {
        // isHidden asks about the label itself, while isVisible would also be false under a canvas
        // that isn't shown.
        if (!isHidden())
            hide();
        return;
    }
    const QString shown = QString::fromStdString(*text);
    // An unchanged text needs no new size.
    if (shown != this->text()) {
        setText(shown);
        adjustSize();
    }
    if (isHidden())
        show();
}

}  // namespace vantrel
