#pragma once

class QWidget;

namespace vantrel {

class DocumentPages;

// A document's pages from the document viewer module, made as a child of
// `parent`, which owns them. The module is loaded the first time, from the
// first of the program's module folders that holds it; nullptr, every time,
// when none does, it can't be loaded or it speaks another interface version.
DocumentPages* make_document_pages(QWidget& parent);

}  // namespace vantrel
