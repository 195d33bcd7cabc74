#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "pictures/decoder_interface.h"
#include "pictures/quick_decoder_interface.h"

namespace vantrel {

// The decoder module's functions, loaded the first time they are asked for
// (by whichever thread comes first; the others wait), from the first of
// decoder_module_candidates() that exists. Throws std::runtime_error, naming
// every file tried and why it was not taken, when none can be loaded.
const DecoderFunctions& decoder_library();

// Where the module is looked for, in order: beside the running program,
// where the installed program keeps it (../lib/vantrel from bin/), then in
// the folder given to use_decoder_module_folder, if any.
std::vector<std::filesystem::path> decoder_module_candidates();

// Where any of the program's modules named `file` is looked for, in the
// same order.
std::vector<std::filesystem::path> program_module_candidates(const char* file);

// The first of program_module_candidates(file) that exists, if any.
std::optional<std::filesystem::path> first_program_module(const char* file);

// The address `name` names in the module `file`, loading it (modules are
// never unloaded); nullptr when it can't be loaded or has no such entry.
void* module_entry(const std::filesystem::path& file, const char* name);

// Tests and benchmarks run from folders away from the module they were
// built with: their support code names its folder here, before the first
// decode. The program itself never calls it.
void use_decoder_module_folder(const std::filesystem::path& folder);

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
