#pragma once

#include <filesystem>
#include <vector>

#include "pictures/decoder_interface.h"
#include "pictures/quick_decoder_interface.h"

namespace vantrel {

// The decoder module's functions, loaded the first time they are asked for
// (by whichever thread comes first; the others wait), from the first of
// decoder_module_candidates() that exists. Throws std::runtime_error, naming
// every file tried and why it was not taken, when none can be loaded.
const DecoderFunctions& decoder_library();

// Where the module is looked for: program_module_candidates for its file.
std::vector<std::filesystem::path> decoder_module_candidates();

// The quick decoder module's functions, loaded the first time they are
// asked for from the first of the same folders that holds it; nullptr when
// none does or it can't be loaded or speaks another interface version: the
// decoder module then decodes everything, as it can.
const QuickDecoderFunctions* quick_decoder_library();
// Loads one quick decoder module file; nullptr as above.
const QuickDecoderFunctions* open_quick_decoder_module(const std::filesystem::path& file);

// Loads one module file and checks that it speaks this program's interface
// version. Throws std::runtime_error naming the file (and, on a mismatch,
// both versions).
const DecoderFunctions& open_decoder_module(const std::filesystem::path& file);

}  // namespace vantrel
