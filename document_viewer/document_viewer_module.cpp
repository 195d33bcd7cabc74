// The document viewer module's entry point (widgets/document_pages_interface.h).
#include "document_viewer/pdf_pages.h"

extern "C" int vantrel_document_pages_entry(QWidget* parent, vantrel::DocumentPages** pages)
{
    if (parent && pages)
        *pages = new vantrel::PdfPages(parent);
    return vantrel::kDocumentPagesInterfaceVersion;
}
