#include "widgets/plain_tool_tip.h"

namespace vantrel {

QString plain_tool_tip(const QString& text)
{
    if (text.isEmpty())
        return {};  // no tooltip at all
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

}  // namespace vantrel
