/*
 * Hosts the viewer module's pages widget in a top-level window; without the module the window
 * stays empty and reports zero pages.
 */
#include "widgets/document_window.h"

#include <QScreen>
#include <QVBoxLayout>

#include "widgets/document_pages_interface.h"
#include "widgets/document_viewer_library.h"

namespace vantrel {

DocumentWindow::DocumentWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), pages_(make_document_pages(*this))
{
    setObjectName(QStringLiteral("document_window"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (pages_)
        layout->addWidget(&pages_->widget());
}

bool DocumentWindow::show_document(const QString& path, const QString& title)
{
    // Loading comes first, so a failed load leaves the title, size and visibility as they were.
    if (!pages_ || !pages_->load(path))
        return false;
    setWindowTitle(title);
    if (!isVisible()) {
        // Two thirds of the screen's height, in a page's proportions.
        const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1280, 900);
        const int height = screen.height() * 2 / 3;
        // An available height of 900 gives 600, and a width of 450. A window already visible keeps
        // its size.
        resize(height * 3 / 4, height);
    }
    show();
    raise();
    activateWindow();
    return true;
}

int DocumentWindow::page_count() const
{
    return pages_ ? pages_->page_count() : 0;
}

}  // namespace vantrel
