// File names on POSIX systems are bytes, kept as they are: a name that is
// not valid UTF-8 still reaches the same file.

#include "platform/path_text.h"

namespace vantrel {

std::filesystem::path path_from_text(const std::string& text)
{
    return std::filesystem::path(text);
}

std::string text_from_path(const std::filesystem::path& path)
{
    return path.native();
}

}  // namespace vantrel
