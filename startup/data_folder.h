#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vantrel {

// The program reads its pictures and documents by names relative to its
// working directory. A checkout runs in its data/ folder; an installed
// program may be started anywhere and finds its data beside itself.

// The folder of the running executable (symbolic links resolved), or an
// empty path when the system does not tell.
std::filesystem::path executable_folder();

// Where an installed program keeps its data: the path from the
// executable's folder to it (e.g. "../share/vantrel") is fixed at build
// time. Empty when the executable's folder is unknown.
std::filesystem::path installed_data_folder(const std::filesystem::path& executable_folder);

// The first of `required` (names relative to `folder`) that is not a
// regular file there, or an empty string when all are.
std::string first_missing_file(const std::filesystem::path& folder,
                               const std::vector<std::string>& required);

// The folder the program's data is read from: `working_dir` when it holds
// every required file, otherwise `installed` when that does. Throws
// std::runtime_error naming the missing file and both places looked in.
std::filesystem::path choose_data_folder(const std::filesystem::path& working_dir,
                                         const std::filesystem::path& installed,
                                         const std::vector<std::string>& required);

}  // namespace vantrel
