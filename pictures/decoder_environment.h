#pragma once

#include <cstdlib>

namespace vantrel {

// libvips loads its optional format modules (ImageMagick, PDF, HEIF, JPEG XL,
// slide scanners) when it starts, which costs more than everything else the
// program does before its first window. The program's own pictures are JPEG
// and PNG, which libvips reads without them, so the decoder module starts it
// without the modules and loads them the first time a file in another
// format comes.
//
// Before libvips starts, and before any other thread reads the environment:
// keep it from loading the modules itself. A libvips home without them makes
// it start with the formats it reads itself. Leaves a libvips home that the
// user has set alone.
inline void defer_format_modules()
{
    setenv("VIPSHOME", "/nonexistent/vantrel-defers-vips-modules", 0);
}

}  // namespace vantrel
