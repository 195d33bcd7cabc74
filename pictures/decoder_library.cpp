#include "pictures/decoder_library.h"

#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/loadable_module.h"
#include "platform/path_text.h"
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

namespace {

const DecoderFunctions& load_module()
{
    std::string reasons;
    for (const auto& candidate : decoder_module_candidates()) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(candidate, error)) {
            reasons += "\n  " + text_from_path(candidate) + ": no such file";
            continue;
        }
        // A module that is there but wrong is reported as it is, rather
        // than passed over for another one.
        return open_decoder_module(candidate);
    }
    throw std::runtime_error(std::string("cannot load the picture decoder ") + kDecoderModuleFile +
                             ":" + reasons);
}

}  // namespace

std::vector<std::filesystem::path> decoder_module_candidates()
{
    return program_module_candidates(kDecoderModuleFile);
}

void use_decoder_module_folder(const std::filesystem::path& folder)
{
    const std::scoped_lock guard(extra_folder().lock);
    extra_folder().folder = folder;
}

const DecoderFunctions& open_decoder_module(const std::filesystem::path& file)
{
    const std::string name = text_from_path(file);
    std::optional<LoadableModule> module;
    try {
        module.emplace(file);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string("cannot load the picture decoder: ") + error.what());
    }
    auto entry = reinterpret_cast<DecoderEntry>(module->find(kDecoderEntry));
    if (!entry) {
        const bool older = module->find(kUnversionedDecoderEntry) != nullptr;
        throw std::runtime_error(
            "cannot load the picture decoder " + name + ": " +
            (older ? "the module has no interface version (it is older than version 2)"
                   : std::string("the module has no ") + kDecoderEntry) +
            ", this program needs interface version " + std::to_string(kDecoderInterfaceVersion));
    }
    const DecoderFunctions* functions = nullptr;
    const int version = entry(&functions);
    if (version != kDecoderInterfaceVersion || !functions) {
        throw std::runtime_error("cannot load the picture decoder " + name +
                                 ": the module speaks interface version " + std::to_string(version) +
                                 ", this program needs version " +
                                 std::to_string(kDecoderInterfaceVersion));
    }
    return *functions;
}

const DecoderFunctions& decoder_library()
{
    static const DecoderFunctions& functions = load_module();
    return functions;
}

std::optional<std::filesystem::path> first_program_module(const char* file)
{
    for (const auto& candidate : program_module_candidates(file)) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    return std::nullopt;
}

void* module_entry(const std::filesystem::path& file, const char* name)
{
    try {
        return LoadableModule(file).find(name);
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

const QuickDecoderFunctions* open_quick_decoder_module(const std::filesystem::path& file)
{
    auto entry = reinterpret_cast<QuickDecoderEntry>(module_entry(file, kQuickDecoderEntry));
    const QuickDecoderFunctions* functions = nullptr;
    if (!entry || entry(&functions) != kQuickDecoderInterfaceVersion || !functions)
        return nullptr;
    return functions;
}

const QuickDecoderFunctions* quick_decoder_library()
{
    static const QuickDecoderFunctions* const functions = [] {
        const auto file = first_program_module(kQuickDecoderModuleFile);
        return file ? open_quick_decoder_module(*file) : nullptr;
    }();
    return functions;
}

}  // namespace vantrel
