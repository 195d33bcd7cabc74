#include "widgets/document_viewer_library.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "pictures/decoder_library.h"
#include "platform/loadable_module.h"
#include "widgets/document_pages_interface.h"

namespace vantrel {

namespace {

DocumentPagesEntry load_entry()
{
    for (const auto& candidate : program_module_candidates(kDocumentViewerModuleFile)) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(candidate, error))
            continue;
        std::optional<LoadableModule> module;
        try {
            module.emplace(candidate);
        } catch (const std::runtime_error&) {
            return nullptr;
        }
        auto entry = reinterpret_cast<DocumentPagesEntry>(module->find(kDocumentPagesEntry));
        // Asked with no parent, the module only tells its version.
        if (!entry || entry(nullptr, nullptr) != kDocumentPagesInterfaceVersion)
            return nullptr;
        return entry;
    }
    return nullptr;
}

}  // namespace

DocumentPages* make_document_pages(QWidget& parent)
{
    static const DocumentPagesEntry entry = load_entry();
    DocumentPages* pages = nullptr;
    if (!entry || entry(&parent, &pages) != kDocumentPagesInterfaceVersion)
        return nullptr;
    return pages;
}

}  // namespace vantrel
