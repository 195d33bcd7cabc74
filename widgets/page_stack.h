#pragma once

#include <QStackedLayout>

namespace vantrel {

// The window's pages, all in one cell. Only the page on top is shown: the
// pages underneath are hidden, so neither Tab nor assistive technology
// reaches them. They still take the cell's size and are laid out at once,
// as a shown page would be, so a page underneath (the workspace before its
// first entry) always knows its real size and its canvas gets every resize.
class PageStack : public QStackedLayout {
public:
    explicit PageStack(QWidget* container);

    // Adds a fully built page (or what holds it).
    void add_page(QWidget* holder);

    void setGeometry(const QRect& rect) override;

    // While held, the pages underneath take the cell's size but are laid
    // out only when released: the window's first paint need not wait for
    // pages nobody sees yet. Releasing lays them out at once.
    void hold_pages_underneath() { held_ = true; }
    void release_pages_underneath();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lay_out_pages_underneath();

    bool held_ = false;
};

// Qt sends a hidden widget its resize, and lays out its children, only
// when it is shown. This does both now, from the widget down.
void lay_out_hidden(QWidget* widget);

}  // namespace vantrel
