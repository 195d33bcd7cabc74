#pragma once

#include "platform/environment.h"

namespace vantrel {

// libvips loads its optional format modules (ImageMagick, PDF, HEIF, JPEG XL,
// slide scanners) when it starts, which costs more than everything else the
// program does before its first window. The program's own pictures are JPEG
// and PNG, which libvips reads without them, so the decoder module starts it
// without the modules and loads them the first time a file in another
// format comes. libvips takes its modules from its home, VIPSHOME; this one
// has none.
constexpr const char* kHomeWithoutModules = "/nonexistent/vantrel-defers-vips-modules";

// Before libvips starts, and before any other thread reads the environment:
// keep it from loading the modules itself. Leaves a libvips home that the
// user has set alone.
inline void defer_format_modules()
{
    set_environment_default("VIPSHOME", kHomeWithoutModules);
}

// As soon as libvips has started: takes the home set above out of the
// environment again, so that programs started from this one (the theory
// document's viewer, say) see the user's own environment. libvips sets
// VIPSHOME itself when it finds none; with ours set it leaves it alone.
// Ours was added before any thread started, so removing it shifts only the
// entries added after it (usually none) under a thread that reads the
// environment meanwhile.
inline void restore_user_vips_home()
{
    if (environment_variable("VIPSHOME") == kHomeWithoutModules)
        remove_environment_variable("VIPSHOME");
}

}  // namespace vantrel
