/*
 * Decides from the environment whether a window can be tried, and words the message when it can't.
 * display_environment takes a snapshot of the variables, and the two message functions work on
 * that snapshot alone, so they can be called with made-up values. One serves before Qt is started,
 * the other after Qt has failed to open a display. Both end in the same advice from how_to_fix.
 */
#include "startup/display_check.h"

#include <array>
#include <cstdlib>
#include <string_view>

#include "platform/program.h"

namespace vantrel {

namespace {

bool is_set(const char* value)
{
    return value && *value;
}

// Qt's platforms that draw without a window system of the desktop.
bool needs_no_display(std::string_view platform)
{
    static constexpr std::array<std::string_view, 7> kPlatforms{
        "offscreen", "minimal", "minimalegl", "vnc", "linuxfb", "eglfs", "vkkhrdisplay"};
    for (std::string_view name : kPlatforms) {
        if (platform == name)
            return true;
    }
    return false;
}

// QT_QPA_PLATFORM is a ';'-separated list of platforms tried in turn, each
// optionally followed by ":options".
bool platform_list_needs_no_display(std::string_view list)
{
    // In "xcb;vnc:size=800x600" the first entry, "xcb", is not in the table; the second is cut at
    // its colon to "vnc", which is. One such entry anywhere in the list is enough.
    while (!list.empty()) {
        const std::size_t end = list.find(';');
        const std::string_view entry = list.substr(0, end);
        if (needs_no_display(entry.substr(0, entry.find(':'))))
            return true;
        // The last entry has no ';'. Going on would add 1 to npos, which wraps to 0, removes
        // nothing and loops for ever.
        if (end == std::string_view::npos)
            break;
        list.remove_prefix(end + 1);
    }
    return false;
}

std::string how_to_fix(bool russian)
{
    return russian ? "запустите Вантрель из графического сеанса или укажите работающий X-сервер, "
                     "например: DISPLAY=:0 vantrel"
                   : "start Vantrel from a desktop session, or point DISPLAY at a running X server, "
                     "e.g. DISPLAY=:0 vantrel";
}

}  // namespace

DisplayEnvironment display_environment()
{
    // The pointers belong to the process environment and are not copied, so changing these
    // variables afterwards may leave them dangling.
    return {std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
            windows_need_a_named_display()};
}

std::string no_display_message(const DisplayEnvironment& environment, bool russian)
{
    if (!environment.named_display_needed || is_set(environment.display) || is_set(environment.wayland_display))
        return {};
    if (is_set(environment.qt_platform) && platform_list_needs_no_display(environment.qt_platform))
        return {};
    return (russian ? "vantrel: нет дисплея для окна (не заданы ни DISPLAY, ни WAYLAND_DISPLAY); "
                    : "vantrel: no display to show the window on (neither DISPLAY nor "
                      "WAYLAND_DISPLAY is set); ") +
           how_to_fix(russian) + "\n";
}

std::string unopenable_display_message(const DisplayEnvironment& environment,
                                       const std::string& reason, bool russian)
{
    // DISPLAY is named first when both are set. The final "" keeps a null pointer from reaching
    // the std::string.
    std::string name = is_set(environment.display)           ? environment.display
                       : is_set(environment.wayland_display) ? environment.wayland_display
                                                             : "";
    std::string line = russian ? "vantrel: не удаётся открыть дисплей" : "vantrel: cannot open the display";
    if (!name.empty())
        line += " " + name;
    // Without a line break find returns npos and substr keeps the whole reason.
    const std::string first_line = reason.substr(0, reason.find('\n'));
    if (!first_line.empty())
        line += " (" + first_line + ")";
    return line + "; " + how_to_fix(russian) + "\n";
}

}  // namespace vantrel
