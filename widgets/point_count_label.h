#pragma once

#include <QLabel>
#include <optional>
#include <string>

namespace vantrel {

// The number of points, in a small box over the canvas's top left corner
// (inside the keyboard's focus frame), while a chain is being marked. It
// floats outside any layout, so nothing else moves for it; the pointer goes
// through it to the canvas, and it stays out of the display list, so a
// saved picture never has it.
class PointCountLabel : public QLabel {
    Q_OBJECT
public:
    // Room between the canvas's edge and the box: the focus frame is 5
    // pixels wide.
    static constexpr int kInset = 8;

    explicit PointCountLabel(QWidget* canvas);

    // The text to show (marking_count), or nothing to hide the box.
    void show_count(const std::optional<std::string>& text);
};

}  // namespace vantrel
