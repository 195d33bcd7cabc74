/*
 * Finds the folder the program reads its data from. The caller passes the working directory, the
 * installed folder and a list of required names to choose_data_folder, which tries the two places
 * in that order. first_missing_file does the checking for both, and the names it returns go into
 * the error when neither place is complete.
 */
#include "startup/data_folder.h"

#include <stdexcept>
#include <system_error>

#include "platform/path_text.h"
#include "platform/program.h"

namespace vantrel {

namespace fs = std::filesystem;

fs::path executable_folder()
{
    return running_program().parent_path();
}

fs::path installed_data_folder(const fs::path& executable_folder)
{
    // Without this the result would be a relative path, taken from wherever the program was
    // started.
    if (executable_folder.empty())
        return {};
    // The executable's folder has its links resolved, so ".." steps out of
    // it lexically as the file system would.
    return (executable_folder / VANTREL_DATA_FROM_PROGRAM).lexically_normal();
}

std::string first_missing_file(const fs::path& folder, const std::vector<std::string>& required)
{
    for (const std::string& name : required) {
        // With an error code a file that can't be examined counts as missing instead of throwing.
        std::error_code error;
        if (!fs::is_regular_file(folder / path_from_text(name), error))
            return name;
    }
    return {};
}

fs::path choose_data_folder(const fs::path& working_dir, const fs::path& installed,
                            const std::vector<std::string>& required)
{
    const std::string missing_here = first_missing_file(working_dir, required);
    if (missing_here.empty())
        return working_dir;
    if (installed.empty()) {
        throw std::runtime_error(missing_here + ": File not found in " + text_from_path(working_dir) +
                                 " (and the program's own folder is unknown)");
    }
    std::error_code error;
    // No installed folder at all lacks whatever the working directory lacks.
    const std::string missing_there = fs::is_directory(installed, error)
                                          ? first_missing_file(installed, required)
                                          : missing_here;
    if (missing_there.empty())
        return installed;
    // One name is enough when both places lack the same file first; otherwise each place is
    // reported with its own.
    if (missing_there == missing_here) {
        throw std::runtime_error(missing_here + ": File not found in " + text_from_path(working_dir) +
                                 " or in " + text_from_path(installed));
    }
    throw std::runtime_error(missing_here + ": File not found in " + text_from_path(working_dir) + "; " +
                             missing_there + ": File not found in " + text_from_path(installed));
}

}  // namespace vantrel
