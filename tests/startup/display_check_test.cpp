// Whether there is a display to show the window on, and the one line the
// program prints when there is not.

#include "startup/display_check.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel {
namespace {

// The name ends up in the test's own name, so it has to be unique and made of letters, digits or
// underscores. The last flag of the environment is left out in all rows but one, and its default
// means that a display has to be named.
struct DisplayCase {
    std::string name;
    DisplayEnvironment environment;
    bool refused;
};

class NoDisplayMessage : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(NoDisplayMessage, RefusesOnlyWhenNothingCanShowTheWindow)
{
    const DisplayCase& c = GetParam();
    const std::string message = no_display_message(c.environment, false);
    if (!c.refused) {
        EXPECT_EQ(message, "");
        return;
    }
    EXPECT_TRUE(message.starts_with("vantrel: no display")) << message;
    EXPECT_NE(message.find("DISPLAY="), std::string::npos) << "says how to fix it: " << message;
    // The first line break must also be the last character. An empty message would pass this, as
    // both sides wrap to the same value, so the check of the opening above is needed too.
    EXPECT_EQ(message.find('\n'), message.size() - 1) << "one line: " << message;
}

// Each environment gives the Qt platform, the X display and the Wayland display, in that order. A
// platform list passes when one entry can do without a display: "xcb;offscreen" does,
// "wayland;xcb" does not.
const DisplayCase kDisplayCases[] = {
    {"NothingSet", {nullptr, nullptr, nullptr}, true},
    {"EmptyValuesAreUnset", {"", "", ""}, true},
    {"X11", {nullptr, ":0", nullptr}, false},
    {"Wayland", {nullptr, nullptr, "wayland-0"}, false},
    {"Offscreen", {"offscreen", nullptr, nullptr}, false},
    {"OffscreenWithOptions", {"offscreen:size=800x600", nullptr, nullptr}, false},
    {"Vnc", {"vnc", nullptr, nullptr}, false},
    {"Linuxfb", {"linuxfb", nullptr, nullptr}, false},
    {"Eglfs", {"eglfs", nullptr, nullptr}, false},
    {"Minimal", {"minimal", nullptr, nullptr}, false},
    {"FallbackListEndingOffscreen", {"xcb;offscreen", nullptr, nullptr}, false},
    {"XcbWithoutDisplay", {"xcb", nullptr, nullptr}, true},
    {"WaylandListWithoutDisplay", {"wayland;xcb", nullptr, nullptr}, true},
    // A name that merely starts like a display-less platform needs one.
    {"LookAlikePlatform", {"offscreenish", nullptr, nullptr}, true},
    {"XcbWithDisplay", {"xcb", ":1", nullptr}, false},
    // Windows and macOS: their desktop needs no variable to name it.
    {"DesktopWithoutNamedDisplays", {nullptr, nullptr, nullptr, false}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, NoDisplayMessage, ::testing::ValuesIn(kDisplayCases),
                         [](const auto& info) { return info.param.name; });

TEST(NoDisplayMessage, SpeaksRussianWhenAsked)
{
    // A default environment names no display and counts as needing one, so it is refused.
    const std::string message = no_display_message({}, true);
    EXPECT_TRUE(message.starts_with("vantrel: нет дисплея")) << message;
    EXPECT_EQ(message.find('\n'), message.size() - 1);
}

TEST(UnopenableDisplayMessage, NamesTheDisplayAndQtsReasonOnOneLine)
{
    // Qt's reason is cut at its first line break: "more" is dropped, which keeps the message to
    // one line.
    EXPECT_EQ(unopenable_display_message({nullptr, ":55", nullptr},
                                         "could not connect to display :55\nmore", false),
              "vantrel: cannot open the display :55 (could not connect to display :55); start "
              "Vantrel from a desktop session, or point DISPLAY at a running X server, e.g. "
              "DISPLAY=:0 vantrel\n");
    // With an empty reason the brackets go as well, and the semicolon follows the display's name
    // directly.
    const std::string wayland = unopenable_display_message({nullptr, nullptr, "wayland-1"}, "", false);
    EXPECT_TRUE(wayland.starts_with("vantrel: cannot open the display wayland-1; ")) << wayland;
    const std::string russian = unopenable_display_message({nullptr, ":3", nullptr}, "", true);
    EXPECT_TRUE(russian.starts_with("vantrel: не удаётся открыть дисплей :3; ")) << russian;
    EXPECT_EQ(russian.find('\n'), russian.size() - 1);
}

}  // namespace
}  // namespace vantrel
