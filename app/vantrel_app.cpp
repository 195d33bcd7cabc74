#include "app/vantrel_app.h"

#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/look.h"
#include "app/page.h"
#include "pages/author_page.h"
#include "pages/start_page.h"
#include "workspace/menu_page.h"

namespace vantrel {

std::map<QString, Page*> gl_frames;

VantrelApp::VantrelApp(QWidget* parent) : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    container_ = new QWidget(this);
    outer->addWidget(container_, 1);

    // All pages share the cell and all get its size, so a page underneath
    // keeps receiving resizes; the current one is raised on top.
    stack_ = new QStackedLayout(container_);
    stack_->setStackingMode(QStackedLayout::StackAll);

    const auto add_page = [this](const QString& name, Page* page) {
        frames[name] = page;
        gl_frames[name] = page;
        stack_->addWidget(page);
    };
    add_page(QStringLiteral("StartPage"), new StartPage(container_, *this));
    add_page(QStringLiteral("MenuPage"), new MenuPage(container_, *this));
    add_page(QStringLiteral("AuthorPage"), new AuthorPage(container_, *this));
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
    // Pages underneath stay built and sized, but take no keyboard focus or
    // input: only the page on top can be used.
    page->setEnabled(true);
    stack_->setCurrentWidget(page);
    page->raise();
    for (const auto& [name, other] : frames) {
        if (other != page)
            other->setEnabled(false);
    }
}

Page* VantrelApp::current_page() const
{
    return static_cast<Page*>(stack_->currentWidget());
}

}  // namespace vantrel
