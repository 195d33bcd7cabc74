#pragma once

#include <optional>
#include <string>
#include <vector>

#include "measurement/measurement_file.h"
#include "workspace/failure_text.h"

namespace vantrel {

// Whether a path names a saved measurement (a CSV file) rather than a picture.
bool is_measurement_file(const std::string& path);

// A saved measurement read from its file: the points and the picture they
// lie on, or why it can't be reopened (in the interface's language, the
// reader's own words as the detail). Files larger than any measurement are
// refused before they are read.
struct ReopenedMeasurement {
    MeasurementPoints read;
    std::optional<FailureText> failure;
};
ReopenedMeasurement read_measurement_file(const std::string& path, bool english);

// Where the photograph named in a measurement may be, in the order it is
// looked for: as saved; relative to the measurement's folder (the path as
// saved, then its file name alone); then a picture of that file name in the
// catalogue. Only those that exist, each once.
std::vector<std::string> picture_candidates(const std::string& saved, const std::string& measurement_path,
                                            const std::vector<std::string>& catalogue);

// "The photograph NAME of the measurement PATH was not found: …" in the
// interface's language.
FailureText missing_picture(const std::string& saved, const std::string& measurement_path, bool english);

}  // namespace vantrel
