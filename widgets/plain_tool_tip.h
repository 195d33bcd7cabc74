#pragma once

#include <QString>

namespace vantrel {

// A tooltip that shows text as it is written. Qt reads a tooltip that looks
// like markup ("<h1>x.jpg") as markup, and a plain tooltip can't be asked
// for: the text goes in escaped, inside rich text, kept on one line as a
// plain tooltip is.
QString plain_tool_tip(const QString& text);

}  // namespace vantrel
