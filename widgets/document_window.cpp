#include "widgets/document_window.h"

#include <QPdfDocument>
#include <QPdfView>
#include <QScreen>
#include <QVBoxLayout>

namespace vantrel {

DocumentWindow::DocumentWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), document_(new QPdfDocument(this)), view_(new QPdfView(this))
{
    setObjectName(QStringLiteral("document_window"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    view_->setDocument(document_);
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
}

bool DocumentWindow::show_document(const QString& path, const QString& title)
{
    if (document_->load(path) != QPdfDocument::Error::None || document_->pageCount() <= 0) {
        document_->close();
        return false;
    }
    setWindowTitle(title);
    if (!isVisible()) {
        // Two thirds of the screen's height, in a page's proportions.
        const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1280, 900);
        const int height = screen.height() * 2 / 3;
        resize(height * 3 / 4, height);
    }
    show();
    raise();
    activateWindow();
    return true;
}

int DocumentWindow::page_count() const
{
    return document_->pageCount();
}

}  // namespace vantrel
