/*
 * Lists a folder's pictures and moves a position around that list. PictureCatalogue keeps the
 * names and the position together; its step takes the new position from step_position and returns
 * the entry there.
 */
#include "pictures/catalogue.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/path_text.h"

namespace vantrel {

namespace {

constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);

// The path with every '/' made the system's separator: the same text on
// POSIX systems, and on Windows the form its folder listings give.
std::string with_system_separators(std::string path)
{
    std::replace(path.begin(), path.end(), '/', kSeparator);
    return path;
}

// The size test comes first because the subtraction would wrap around for a name shorter than the
// suffix. Case counts: "A.JPG" does not match ".jpg".
bool has_suffix(const std::string& name, const std::string& suffix)
{
    return name.size() >= suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Appends the folder's files ending in suffix, sorted by name.
void append_matching(const std::string& folder, const std::string& suffix,
                     std::vector<std::string>& out)
{
    // An index rather than an iterator, since push_back may reallocate out. Sorting from here
    // leaves the group appended earlier in place.
    const auto first = static_cast<std::ptrdiff_t>(out.size());
    std::error_code error;
    std::filesystem::directory_iterator it(path_from_text(folder), error);
    // An error ends the listing without an exception: a folder that can't be opened adds nothing.
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = file_name_text(it->path());
        if (!name.empty() && name[0] != '.' && has_suffix(name, suffix))
            out.push_back(folder + kSeparator + name);
    }
    std::sort(out.begin() + first, out.end());
}

}  // namespace

std::vector<std::string> list_catalogue(const std::string& folder)
{
    std::vector<std::string> names;
    append_matching(folder, ".jpg", names);
    append_matching(folder, ".png", names);
    return names;
}

int catalogue_position(const std::vector<std::string>& names, const std::string& name)
{
    const std::string wanted = with_system_separators(name);
    const auto found = std::find_if(names.begin(), names.end(), [&](const std::string& entry) {
        return with_system_separators(entry) == wanted;
    });
    return found == names.end() ? 0 : static_cast<int>(found - names.begin());
}

int step_position(int counter, int n, int x)
{
    if (n <= 0)
        return 0;
    // Adding n before subtracting keeps the remainder from going negative: with n = 3, a step back
    // from 0 gives 2.
    return x > 0 ? (counter + 1) % n : (counter + n - 1) % n;
}

const std::string& PictureCatalogue::step(int x)
{
    counter_ = step_position(counter_, static_cast<int>(img_names_.size()), x);
    // With an empty catalogue the position is 0 and at() throws std::out_of_range.
    return img_names_.at(static_cast<std::size_t>(counter_));
}

}  // namespace vantrel
