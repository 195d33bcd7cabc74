/*
 * Lists the paths a module may lie at, picks the first that is a regular file, and looks up an
 * entry in it. The only shared state is a mutex-guarded extra folder, read afresh by each listing.
 */
#include "pictures/program_modules.h"

#include <mutex>
#include <stdexcept>
#include <system_error>

#include "platform/loadable_module.h"
#include "platform/program.h"

namespace vantrel {

namespace {

struct ModuleFolder {
    std::mutex lock;
    std::optional<std::filesystem::path> folder;
};

ModuleFolder& extra_folder()
{
    static ModuleFolder instance;
    return instance;
}

}  // namespace

std::vector<std::filesystem::path> program_module_candidates(const char* file)
{
    std::vector<std::filesystem::path> candidates;
    const std::filesystem::path program = running_program();
    if (!program.empty()) {
        // With an empty program path this would become a bare relative name, found through the
        // current directory, hence the check.
        candidates.push_back(program.parent_path() / file);
        // Where the installed program keeps it (e.g. ../lib/vantrel).
        candidates.push_back(
            (program.parent_path() / VANTREL_MODULE_FROM_PROGRAM / file).lexically_normal());
    }
    const std::scoped_lock guard(extra_folder().lock);
    if (extra_folder().folder)
        candidates.push_back(*extra_folder().folder / file);
    return candidates;
}

std::optional<std::filesystem::path> first_program_module(const char* file)
{
    for (const auto& candidate : program_module_candidates(file)) {
        // With the error code, a candidate that can't be examined is passed over instead of
        // throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    return std::nullopt;
}

void* module_entry(const std::filesystem::path& file, const char* name)
{
    try {
        // The LoadableModule is a temporary, so the returned address outlives it and depends on
        // the library staying loaded.
        return LoadableModule(file).find(name);
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

void use_module_folder(const std::filesystem::path& folder)
{
    const std::scoped_lock guard(extra_folder().lock);
    extra_folder().folder = folder;
}

}  // namespace vantrel
