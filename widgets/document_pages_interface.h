#pragma once

#include <QString>

#include "pictures/module_export.h"

class QWidget;

namespace vantrel {

// What the document viewer module shows inside the program's document
// window: a PDF's pages one under the other at the window's width. The
// module is loaded when a document is first shown there, so that the PDF
// library and what it brings (networking, Kerberos, JPEG 2000) are not
// loaded with the program.
class DocumentPages {
public:
    // The widget showing the pages, a child of the parent the module was
    // given, which owns it and this with it.
    virtual QWidget& widget() = 0;
    // Loads the document; false, with no document loaded, if it can't be read.
    virtual bool load(const QString& path) = 0;
    virtual int page_count() const = 0;

protected:
    ~DocumentPages() = default;
};

// The version of what the program and the module share: the class above
// and the entry point's signature. Any change makes it one higher.
constexpr int kDocumentPagesInterfaceVersion = 1;

// The module's file name, and its one entry point: it makes the pages'
// widget as a child of `parent` and sets `pages` (given neither, it makes
// nothing), and returns the interface version it speaks.
constexpr const char* kDocumentViewerModuleFile = VANTREL_MODULE_FILE("vantrel_document_viewer");
constexpr const char* kDocumentPagesEntry = "vantrel_document_pages_entry";
using DocumentPagesEntry = int (*)(QWidget* parent, DocumentPages** pages);

}  // namespace vantrel

extern "C" VANTREL_MODULE_EXPORT int vantrel_document_pages_entry(QWidget* parent,
                                                                   vantrel::DocumentPages** pages);
