#pragma once

#include <filesystem>
#include <string>

#include "pictures/decoder_environment.h"

namespace vantrel {

// The optional format modules of libvips, which the program starts without
// (defer_format_modules) and loads the first time a file needs them.

// Loads the modules once; later calls return at once.
void load_format_modules();

// Where the running libvips keeps its modules: vips-modules-MAJOR.MINOR of
// its own version, beside the libvips library itself.
std::filesystem::path format_module_folder();

// Whether libvips reads this file without its modules (JPEG or PNG, by the
// file's first bytes, read without moving the descriptor's position).
// Unreadable files count as needing nothing more.
bool readable_without_modules(int descriptor);
// The same for a file by name; anything but a regular file counts as
// unreadable, and is never opened in a way that could block.
bool readable_without_modules(const std::string& path);

}  // namespace vantrel
