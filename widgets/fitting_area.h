#pragma once

#include <QScrollArea>
#include <memory>

namespace vantrel {

class PageScale;

// Holds a page that is laid out for a large screen (the title and authors
// pages) and draws it smaller, as a whole, where the window has less room,
// so that it fits with nothing cut and no scroll bar. Below half its size
// it stops shrinking and scrolls instead.
class FittingArea : public QScrollArea {
    Q_OBJECT
public:
    explicit FittingArea(QWidget* parent);
    ~FittingArea() override;

    // Takes the page as the area's widget; its look now is its full size.
    void set_page(QWidget* page);
    double factor() const;

    static constexpr double kSmallest = 0.5;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fit();

    std::unique_ptr<PageScale> scale_;
};

}  // namespace vantrel
