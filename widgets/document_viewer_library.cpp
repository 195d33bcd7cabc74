/*
 * Fetches the viewer module's entry function once, then calls it for every new pages object.
 */
#include "widgets/document_viewer_library.h"

#include "pictures/program_modules.h"
#include "widgets/document_pages_interface.h"

namespace vantrel {

namespace {

DocumentPagesEntry load_entry()
{
    const auto file = first_program_module(kDocumentViewerModuleFile);
    if (!file)
        return nullptr;
    auto entry = reinterpret_cast<DocumentPagesEntry>(module_entry(*file, kDocumentPagesEntry));
    // Asked with no parent, the module only tells its version.
    if (!entry || entry(nullptr, nullptr) != kDocumentPagesInterfaceVersion)
        return nullptr;
    return entry;
}

}  // namespace

DocumentPages* make_document_pages(QWidget& parent)
{
    // A local static is initialised a single time, so a failed load is remembered as null and not
    // tried again.
    static const DocumentPagesEntry entry = load_entry();
    if (!entry)
        return nullptr;
    // Starts as null, so an entry that leaves it unset yields null.
    DocumentPages* pages = nullptr;
    entry(&parent, &pages);
    return pages;
}

}  // namespace vantrel
