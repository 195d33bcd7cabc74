#pragma once

#include <QWidget>

#include "widgets/document_pages_interface.h"

class QPdfDocument;
class QPdfView;

namespace vantrel {

// A PDF's pages through Qt PDF, one under the other at the view's width.
class PdfPages : public QWidget, public DocumentPages {
public:
    explicit PdfPages(QWidget* parent);

    QWidget& widget() override { return *this; }
    bool load(const QString& path) override;
    int page_count() const override;

private:
    QPdfDocument* document_;
    QPdfView* view_;
};

}  // namespace vantrel
