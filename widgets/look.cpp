/*
 * Gives widgets their fonts, colours and fixed sizes, the sizes being counted in characters and
 * lines of the widget's own font. The styling functions leave what they were given on the widget
 * as dynamic properties: characters and lines for buttons and labels, a share for text fields.
 * set_text_points later walks a widget tree, reads the properties back and works out fonts and
 * sizes anew, so no separate list of styled widgets is needed. A widget without such a property is
 * passed over.
 */
#include "widgets/look.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace vantrel {

namespace {

constexpr int kPadding = 2;

// Where a widget keeps the size in text units it was styled with.
constexpr const char* kTextUnits = "vantrel_text_units";
// Where a text field keeps its text's share of the buttons' size.
constexpr const char* kTextShare = "vantrel_text_share";

// The frame is 2 * (3 + 2) = 10 pixels, so with an average character of 7 pixels and lines of 19,
// 10 characters by 2 lines come to 80 by 48.
QSize text_units(const QFont& font, int width_chars, int height_lines)
{
    const QFontMetrics metrics(font);
    const int frame = 2 * (kBorderWidth + kPadding);
    return {width_chars * metrics.averageCharWidth() + frame,
            height_lines * metrics.lineSpacing() + frame};
}

void size_button(QAbstractButton* button, const QFont& font, int width_chars, int height_lines)
{
    button->setFont(font);
    button->setFixedSize(text_units(font, width_chars, height_lines));
    button->setProperty(kTextUnits, QSize(width_chars, height_lines));
}

void size_label(QLabel* label, const QFont& font, int width_chars, int height_lines)
{
    label->setFont(font);
    label->setProperty(kTextUnits, QSize(width_chars, height_lines));
    // With both at zero the layout decides the size. With a width alone, the 1 merely fills the
    // argument and the height it gives is dropped.
    if (width_chars > 0 || height_lines > 0) {
        const QSize size = text_units(font, width_chars, height_lines == 0 ? 1 : height_lines);
        label->setFixedWidth(size.width());
        if (height_lines > 0)
            label->setFixedHeight(size.height());
    }
}

}  // namespace

QFont times_font(int points, bool bold)
{
    QFont font(QStringLiteral("Times New Roman"), points);
    // The hint leads Qt to a serif substitute where the named family is not installed.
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
    // Without this a plain child widget would show its parent's background and not the white set
    // above.
    widget->setAutoFillBackground(true);
}

void style_button(QAbstractButton* button, const QFont& font, int width_chars, int height_lines)
{
    // The border width in the sheet below has to equal kBorderWidth, which this size allows for.
    size_button(button, font, width_chars, height_lines);
    // The button with the keyboard's focus has a dark blue border in place
    // of its raised one.
    button->setStyleSheet(QStringLiteral(
        "QAbstractButton { background: #ffffff; color: #000000; border: 3px solid;"
        " border-color: #f4f4f4 #8c8c8c #8c8c8c #f4f4f4; }"
        "QAbstractButton:hover { background: #f6f6f6; }"
        "QAbstractButton:focus { outline: none; border-color: #0b4fb3; }"
        "QAbstractButton:pressed { border-color: #8c8c8c #f4f4f4 #f4f4f4 #8c8c8c; background: #ececec; }"));
}

void style_label(QLabel* label, const QFont& font, int width_chars, int height_lines, bool sunken)
{
    size_label(label, font, width_chars, height_lines);
    label->setAlignment(Qt::AlignCenter);
    make_white(label);
    if (sunken) {
        label->setStyleSheet(QStringLiteral(
            "QLabel { background: #ffffff; color: #000000; border: 3px solid;"
            " border-color: #8c8c8c #f4f4f4 #f4f4f4 #8c8c8c; }"));
    } else {
        label->setStyleSheet(QStringLiteral("QLabel { background: #ffffff; color: #000000; }"));
    }
}

void style_field(QLineEdit* field, const QFont& font, double share)
{
    QFont own = font;
    // Rounded to whole points and kept at 1 or more, since Qt rejects zero: 14 points at a share
    // of 0.6 give 8.4, so 8.
    own.setPointSize(std::max(1, static_cast<int>(std::lround(font.pointSize() * share))));
    field->setFont(own);
    field->setProperty(kTextShare, share);
    // With the focus the border grows by a pixel and the side padding shrinks by one, so the text
    // starts 3 pixels in either way and does not jump sideways.
    field->setStyleSheet(QStringLiteral("QLineEdit { background: #ffffff; color: #000000;"
                                        " border: 1px solid #8c8c8c; padding: 0px 2px; }"
                                        "QLineEdit:focus { border: 2px solid #0b4fb3; padding: 0px 1px; }"));
}

void set_text_points(QWidget* root, int points)
{
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // findChildren returns descendants only, so the root is added by hand.
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        if (auto* field = qobject_cast<QLineEdit*>(widget); field && field->property(kTextShare).isValid()) {
            QFont font = field->font();
            // Scaled from the new button size and not from the field's present one, so rounding
            // does not pile up over repeated changes.
            font.setPointSize(std::max(1, static_cast<int>(std::lround(points * field->property(kTextShare).toDouble()))));
            field->setFont(font);
            continue;
        }
        const QVariant units = widget->property(kTextUnits);
        if (!units.isValid())
            continue;
        QFont font = widget->font();
        // A widget already at this size keeps its font and fixed size, which spares a new layout.
        if (font.pointSize() == points)
            continue;
        font.setPointSize(points);
        const QSize size = units.toSize();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            size_button(button, font, size.width(), size.height());
        else if (auto* label = qobject_cast<QLabel*>(widget))
            size_label(label, font, size.width(), size.height());
    }
}

}  // namespace vantrel
