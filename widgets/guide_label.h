#pragma once

#include <QLabel>

#include "workspace/guide_line.h"

namespace vantrel {

// The line over the canvas that says what to do now and, after Start, the
// reading. Always two lines high, so a longer or shorter message never
// moves the canvas; its text grows with the page (never under 19 pixels),
// so that a class reads it on a projector. The reading leads in bold and
// is never cut: the hint on how to read it, then the step in the
// photograph, are left out (to the tooltip) where the two lines have no
// room for them.
class GuideLabel : public QLabel {
    Q_OBJECT
public:
    explicit GuideLabel(QWidget* parent);

    void show_message(const GuideMessage& message);
    // The page's height, which the text's size follows.
    void follow_page_height(int height);
    // Whether the whole of the text shown fits in the two lines.
    bool text_fits() const;
    // The text's height in pixels.
    int text_pixels() const { return font().pixelSize(); }

    static constexpr int kSmallestPixels = 19;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void apply();
    bool fits(const QString& text) const;

    GuideMessage message_;
};

}  // namespace vantrel
