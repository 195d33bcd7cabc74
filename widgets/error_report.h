#pragma once

#include <QString>

class QWidget;

namespace vantrel {

// Tells the user about a failure: one line on stderr and a message box
// that does not hold up the rest of the interface.
void report_to_user(QWidget* parent, const QString& message);

}  // namespace vantrel
