#pragma once

#include <cstdlib>
#include <string>

namespace vantrel {

// libvips loads its optional format modules (ImageMagick, PDF, HEIF, JPEG XL,
// slide scanners) when it starts, which costs more than everything else the
// program does before its first window. The program's own pictures are JPEG
// and PNG, which libvips reads without them, so it starts without the
// modules and loads them the first time a file in another format comes.

// Before libvips starts, and before any other thread reads the environment:
// keep it from loading the modules itself. A libvips home without them makes
// it start with the formats it reads itself. Leaves a libvips home that the
// user has set alone.
inline void defer_format_modules()
{
    setenv("VIPSHOME", "/nonexistent/vantrel-defers-vips-modules", 0);
}

// Loads the modules once; later calls return at once.
void load_format_modules();

// Whether libvips reads this file without its modules (JPEG or PNG, by the
// file's first bytes, read without moving the descriptor's position).
// Unreadable files count as needing nothing more.
bool readable_without_modules(int descriptor);
// The same for a file by name; anything but a regular file counts as
// unreadable, and is never opened in a way that could block.
bool readable_without_modules(const std::string& path);

}  // namespace vantrel
