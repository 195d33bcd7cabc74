#pragma once

#include <filesystem>
#include <string>

namespace vantrel {

// The program keeps file names as text in UTF-8 (the way Qt hands them
// over and the way they are shown and saved). These are its only ways
// between that text and the file system's paths: on Windows a path is
// wide characters, converted from and to UTF-8 here and never through the
// ANSI code page; elsewhere a path is the same bytes.
std::filesystem::path path_from_text(const std::string& text);
std::string text_from_path(const std::filesystem::path& path);

// The path's last part (its file name) as text.
inline std::string file_name_text(const std::filesystem::path& path)
{
    return text_from_path(path.filename());
}

}  // namespace vantrel
