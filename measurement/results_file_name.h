#pragma once

#include <string>

namespace vantrel {

// The name a save dialog suggests for a measurement's file: the picture's
// own name, who measured (when given) and the date, then an ending that
// says what the file holds, "flower-Анна-2026-12-16-results.csv". Characters
// a file name can't hold on a school's computers (/ \ : * ? " < > | and
// control characters) become "_"; spaces around the student's name go.
std::string suggested_file_name(const std::string& picture, const std::string& student, const std::string& date,
                                const std::string& ending);

}  // namespace vantrel
