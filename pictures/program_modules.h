#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace vantrel {

// Where any of the program's modules named `file` is looked for, in order:
// beside the running program, where the installed program keeps it
// (../lib/vantrel from bin/), then in the folder given to
// use_module_folder, if any.
std::vector<std::filesystem::path> program_module_candidates(const char* file);

// The first of program_module_candidates(file) that exists, if any.
std::optional<std::filesystem::path> first_program_module(const char* file);

// The address `name` names in the module `file`, loading it (modules are
// never unloaded); nullptr when it can't be loaded or has no such entry.
void* module_entry(const std::filesystem::path& file, const char* name);

// Tests and benchmarks run from folders away from the modules they were
// built with: their support code names that folder here, before the first
// module is loaded. The program itself never calls it.
void use_module_folder(const std::filesystem::path& folder);

}  // namespace vantrel
