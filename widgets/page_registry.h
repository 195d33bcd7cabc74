#pragma once

#include <QString>
#include <map>

namespace vantrel {

class Page;

// The window's three pages by name, reachable from anywhere so that the
// title page's language toggle can switch the other two.
extern std::map<QString, Page*> gl_frames;

}  // namespace vantrel
