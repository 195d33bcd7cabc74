/*
 * Finds the two picture decoder modules, loads them and hands out their tables of function
 * pointers, keeping each in a function-local static. Both go the same way: a file, its entry point
 * looked up by name, a version check, then the table. They differ in failure: the main decoder
 * throws with the reason, while the quick one yields nullptr and callers do without it.
 */
#include "pictures/decoder_library.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "pictures/program_modules.h"
#include "platform/loadable_module.h"
#include "platform/path_text.h"

namespace vantrel {

namespace {

const DecoderFunctions& load_module()
{
    std::string reasons;
    for (const auto& candidate : decoder_module_candidates()) {
        // With an error_code the check does not throw: a path that cannot be examined counts as
        // absent and the search goes on.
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
        // This lookup only picks the wording; the module is refused either way.
        const bool older = module->find(kUnversionedDecoderEntry) != nullptr;
        throw std::runtime_error(
            "cannot load the picture decoder " + name + ": " +
            (older ? "the module has no interface version (it is older than version 2)"
                   : std::string("the module has no ") + kDecoderEntry) +
            ", this program needs interface version " + std::to_string(kDecoderInterfaceVersion));
    }
    // Starts null so that an entry point which leaves it unset is caught below, even when the
    // version matches.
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
    // If load_module throws, the static stays uninitialised and the next call searches again.
    static const DecoderFunctions& functions = load_module();
    return functions;
}

const QuickDecoderFunctions* open_quick_decoder_module(const std::filesystem::path& file)
{
    auto entry = reinterpret_cast<QuickDecoderEntry>(module_entry(file, kQuickDecoderEntry));
    const QuickDecoderFunctions* functions = nullptr;
    // The order matters: entry is tested before it is called, and functions is read only after the
    // call could fill it.
    if (!entry || entry(&functions) != kQuickDecoderInterfaceVersion || !functions)
        return nullptr;
    return functions;
}

const QuickDecoderFunctions* quick_decoder_library()
{
    // A nullptr result is kept too, so a failed load is not tried again.
    static const QuickDecoderFunctions* const functions = [] {
        const auto file = first_program_module(kQuickDecoderModuleFile);
        return file ? open_quick_decoder_module(*file) : nullptr;
    }();
    return functions;
}

}  // namespace vantrel
