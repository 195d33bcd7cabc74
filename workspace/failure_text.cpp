/*
 * Joins several failures into one, messages with messages and details with details, so an empty
 * part adds no blank line.
 */
#include "workspace/failure_text.h"

namespace vantrel {

namespace {

void append_line(std::string& lines, const std::string& line)
{
    if (line.empty())
        return;
    if (!lines.empty())
        lines += '\n';
    lines += line;
}

}  // namespace

void append_failure(FailureText& all, const FailureText& one)
{
    append_line(all.message, one.message);
    append_line(all.detail, one.detail);
}

}  // namespace vantrel
