#include "application/font_configuration_preload.h"

#include <array>

#include "platform/environment.h"

#if defined(VANTREL_HAS_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace vantrel {

namespace {

// What Qt's display connection takes out of the environment as it reads it.
bool environment_will_change()
{
    constexpr std::array notices = {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"};
    for (const char* notice : notices) {
        if (environment_variable(notice))
            return true;
    }
    return false;
}

}  // namespace

std::jthread start_reading_font_configuration()
{
#if defined(VANTREL_HAS_FONTCONFIG)
    if (environment_will_change())
        return {};
    // Loads the configuration once for the process: Qt's own call then finds
    // it loaded. A configuration that can't be read is Qt's to report then.
    return std::jthread([] { FcInit(); });
#else
    return {};
#endif
}

}  // namespace vantrel
