/*
 * Lists a folder's pictures, reading the folder once per suffix, and steps through such a list in
 * a circle.
 */
#include "workspace/catalogue.h"

#include <filesystem>
#include <system_error>

namespace vantrel {

namespace {

bool has_suffix(const std::string& name, const std::string& suffix)
{
    // Checked first: the subtraction would wrap for a name shorter than the suffix.
    return name.size() >= suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void append_matching(const std::string& folder, const std::string& suffix,
                     std::vector<std::string>& out)
{
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    // A folder that can't be opened adds nothing and raises no error.
    if (error)
        return;
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error)
            return;
        const std::string name = it->path().filename().string();
        if (!name.empty() && name[0] != '.' && has_suffix(name, suffix))
            out.push_back(folder + "/" + name);
    }
}

}  // namespace

std::vector<std::string> list_catalogue(const std::string& folder)
{
    std::vector<std::string> names;
    append_matching(folder, ".jpg", names);
    append_matching(folder, ".png", names);
    return names;
}

int step_position(int counter, int n, int x)
{
    if (n <= 0)
        return 0;
    // Adding n - 1 keeps the left side from going negative: back from 0 of 5 gives 4 % 5 = 4.
    return x > 0 ? (counter + 1) % n : (counter + n - 1) % n;
}

}  // namespace vantrel
