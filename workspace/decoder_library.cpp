/*
 * Finds a shared library, opens it with dlopen and gets its table of functions through one entry
 * symbol. Candidates are tried in order and the first that has the entry wins; each failure adds a
 * line to the text that is thrown when none does. The table is kept by reference in a
 * function-local static, so later calls skip the search.
 */
#include "workspace/decoder_library.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace vantrel {

namespace {

std::vector<std::filesystem::path> module_candidates()
{
    std::vector<std::filesystem::path> candidates;
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the link can't be read, the build folder is the one candidate left.
    if (!error)
        candidates.push_back(program.parent_path() / kDecoderModuleFile);
    // Tests and benchmarks run from folders below the build tree.
    candidates.push_back(std::filesystem::path(VANTREL_DECODER_BUILD_DIR) / kDecoderModuleFile);
    return candidates;
}

const DecoderFunctions& load_module()
{
    std::string reasons;
    for (const auto& candidate : module_candidates()) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(candidate, error)) {
            reasons += "\n  " + candidate.string() + ": no such file";
            continue;
        }
        // Local binding: the module's libraries stay out of the program's
        // own symbol lookups. It is never unloaded.
        void* handle = dlopen(candidate.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!handle) {
            reasons += "\n  " + std::string(dlerror());
            continue;
        }
        using Entry = const DecoderFunctions* (*)();
        if (auto entry = reinterpret_cast<Entry>(dlsym(handle, kDecoderEntry)))
            return *entry();
        reasons += "\n  " + candidate.string() + ": no " + kDecoderEntry;
    }
    throw std::runtime_error(std::string("cannot load the picture decoder ") + kDecoderModuleFile +
                             ":" + reasons);
}

}  // namespace

const DecoderFunctions& decoder_library()
{
    // If load_module() throws, the static stays uninitialised and the next call searches again.
    static const DecoderFunctions& functions = load_module();
    return functions;
}

}  // namespace vantrel
