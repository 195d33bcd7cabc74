#pragma once

#include <QString>

class QWidget;

namespace vantrel {

// Tells the user about a failure: one line on stderr and a message box
// that does not hold up the rest of the interface. The message and the
// detail (a library's own words, behind the box's details button; none when
// empty) are plain text, so that a file name such as "<h1>x.jpg" shows as
// it is written.
void report_to_user(QWidget* parent, const QString& message, const QString& detail = {});

}  // namespace vantrel
