/*
 * Loads a PDF into one document object that the multi-page view is bound to at construction, so a
 * later load needs no rewiring.
 */
#include "document_viewer/pdf_pages.h"

#include <QPdfDocument>
#include <QPdfView>
#include <QVBoxLayout>

namespace vantrel {

PdfPages::PdfPages(QWidget* parent)
    : QWidget(parent), document_(new QPdfDocument(this)), view_(new QPdfView(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    view_->setDocument(document_);
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
}

bool PdfPages::load(const QString& path)
{
    // A file that opens but has no pages also counts as failed; closing the document then leaves
    // none of it on show.
    if (document_->load(path) != QPdfDocument::Error::None || document_->pageCount() <= 0) {
        document_->close();
        return false;
    }
    return true;
}

int PdfPages::page_count() const
{
    return document_->pageCount();
}

}  // namespace vantrel
