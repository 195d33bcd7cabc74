/*
 * Gives the program's widgets a common look: a Times font, black on white, and bevelled borders
 * drawn by style sheets. Sizes are asked for in characters and lines, and text_units turns them
 * into pixels with the metrics of the very font the widget receives.
 */
#include "app/look.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>

namespace vantrel {

namespace {

// Counts only towards the computed size; the style sheets below set no padding.
constexpr int kPadding = 2;

// An average character 8 pixels wide makes 10 characters 80 pixels plus the frame on both sides.
// Being an average, it doesn't guarantee room for a run of wide letters.
QSize text_units(const QFont& font, int width_chars, int height_lines)
{
    const QFontMetrics metrics(font);
    const int frame = 2 * (kBorderWidth + kPadding);
    return {width_chars * metrics.averageCharWidth() + frame,
            height_lines * metrics.lineSpacing() + frame};
}

}  // namespace

QFont times_font(int points, bool bold)
{
    QFont font(QStringLiteral("Times New Roman"), points);
    // Guides Qt to another serif face where Times New Roman isn't installed.
    font.setStyleHint(QFont::Serif);
    font.setBold(bold);
    return font;
}

void make_white(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Button, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    widget->setPalette(palette);
    // Without this a plain child widget doesn't paint its own background, and the white Window
    // colour would not show.
    widget->setAutoFillBackground(true);
}

void style_button(QAbstractButton* button, const QFont& font, int width_chars, int height_lines)
{
    button->setFont(font);
    button->setFixedSize(text_units(font, width_chars, height_lines));
    // Border colours run top, right, bottom, left: light above and left looks raised, and the
    // pressed state swaps them.
    button->setStyleSheet(QStringLiteral(
        "QAbstractButton { background: #ffffff; color: #000000; border: 3px solid;"
        " border-color: #f4f4f4 #8c8c8c #8c8c8c #f4f4f4; }"
        "QAbstractButton:hover { background: #f6f6f6; }"
        "QAbstractButton:pressed { border-color: #8c8c8c #f4f4f4 #f4f4f4 #8c8c8c; background: #ececec; }"
        "QAbstractButton:focus { outline: none; }"));
}

void style_label(QLabel* label, const QFont& font, int width_chars, int height_lines, bool sunken)
{
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    make_white(label);
    // With both sizes zero the layout decides; a width alone fixes the width and leaves the height
    // free.
    if (width_chars > 0 || height_lines > 0) {
        const QSize size = text_units(font, width_chars, height_lines == 0 ? 1 : height_lines);
        label->setFixedWidth(size.width());
        if (height_lines > 0)
            label->setFixedHeight(size.height());
    }
    if (sunken) {
        label->setStyleSheet(QStringLiteral(
            "QLabel { background: #ffffff; color: #000000; border: 3px solid;"
            " border-color: #8c8c8c #f4f4f4 #f4f4f4 #8c8c8c; }"));
    } else {
        label->setStyleSheet(QStringLiteral("QLabel { background: #ffffff; color: #000000; }"));
    }
}

}  // namespace vantrel
