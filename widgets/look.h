#pragma once

#include <QFont>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QWidget;

namespace vantrel {

// The program's look: black "Times New Roman" text on white, raised buttons
// and sunken value boxes with 3-pixel borders, sizes in text units (average
// character widths and text lines of the widget's own font).
QFont times_font(int points, bool bold = false);

void make_white(QWidget* widget);
void style_button(QAbstractButton* button, const QFont& font, int width_chars, int height_lines);
void style_label(QLabel* label, const QFont& font, int width_chars = 0, int height_lines = 0,
                 bool sunken = false);

// A one-line text field whose text is `share` of the size of the buttons
// around it, and follows them when set_text_points changes theirs: under a
// one-line button it then takes no more than the second line of a
// two-line button beside them.
void style_field(QLineEdit* field, const QFont& font, double share);

// Gives every widget under root that was styled above its font at the
// given point size, and the size in text units it was styled with.
void set_text_points(QWidget* root, int points);

constexpr int kBorderWidth = 3;

}  // namespace vantrel
