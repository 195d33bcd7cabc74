#include "application/vantrel_app.h"

#include <QCloseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <utility>

#include "widgets/fitting_area.h"
#include "widgets/keyboard_actions.h"
#include "widgets/look.h"
#include "widgets/page.h"
#include "widgets/page_stack.h"
#include "application/first_paint.h"
#include "application/window_geometry.h"
#include "widgets/author_page.h"
#include "widgets/start_page.h"
#include "widgets/menu_page.h"

namespace vantrel {

VantrelApp::VantrelApp(ProgramOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options))
{
    // The interface starts in Russian, and so do Qt's dialogs.
    qt_texts_.use_russian(session_.english == 0);
    // The size the window takes when it is not maximised; the workspace
    // maximises it before it is first shown.
    if (const QScreen* where = screen())
        setGeometry(restored_geometry(where->availableGeometry()));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    container_ = new QWidget(this);
    outer->addWidget(container_, 1);

    // All pages share the cell and all get its size, so a page underneath
    // keeps receiving resizes; only the current one is shown.
    stack_ = new PageStack(container_);
    // The pages underneath the title page are laid out once it has been
    // painted, or when one of them is raised first.
    stack_->hold_pages_underneath();
    after_first_paint(this, [stack = stack_] { stack->release_pages_underneath(); });

    // The title and authors pages are drawn smaller on a screen too small
    // for them (scrolling only below half their size) rather than hold the
    // window larger than the screen; the workspace scrolls its own control
    // column.
    const auto add_page = [this](const QString& name, Page* page, bool scrolls) {
        frames[name] = page;
        gl_frames[name] = page;
        QWidget* holder = page;
        if (scrolls) {
            auto* area = new FittingArea(container_);
            area->set_page(page);
            holder = area;
        }
        holders_[page] = holder;
        stack_->add_page(holder);
    };
    add_page(QStringLiteral("StartPage"), new StartPage(container_, *this), true);
    add_page(QStringLiteral("MenuPage"), new MenuPage(container_, *this), false);
    add_page(QStringLiteral("AuthorPage"), new AuthorPage(container_, *this), true);
    keyboard_actions_ = std::make_unique<KeyboardActions>(*this, frames, session_.english != 0);
    show_frame(QStringLiteral("StartPage"));
}

VantrelApp::~VantrelApp()
{
    for (const auto& [name, page] : frames) {
        auto found = gl_frames.find(name);
        if (found != gl_frames.end() && found->second == page)
            gl_frames.erase(found);
    }
}

void VantrelApp::show_frame(const QString& page_name)
{
    Page* page = frames.at(page_name);
    if (isVisible())
        stack_->release_pages_underneath();
    // Pages underneath stay built and sized, but take no keyboard focus or
    // input: only the page on top can be used.
    page->setEnabled(true);
    page->set_on_top(true);
    QWidget* holder = holders_.at(page);
    stack_->setCurrentWidget(holder);
    holder->raise();
    for (const auto& [name, other] : frames) {
        if (other != page) {
            other->setEnabled(false);
            other->set_on_top(false);
        }
    }
}

void VantrelApp::closeEvent(QCloseEvent* event)
{
    for (const auto& [name, page] : frames) {
        if (!page->may_close()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

Page* VantrelApp::current_page() const
{
    for (const auto& [page, holder] : holders_) {
        if (holder == stack_->currentWidget())
            return page;
    }
    return nullptr;
}

}  // namespace vantrel
