#pragma once

#include <string>

namespace vantrel {

// A measurement file's bytes, or why they can't be had, in English ("no
// such file", "is a folder, not a file", "not a regular file", or the
// system's own words). A folder, a pipe or a device is refused before
// anything is read: a pipe would wait for a writer, and a device could give
// bytes without end. Reading stops past kMostMeasurementFileBytes, so a file
// too long for the reader is refused by it without being read whole.
struct MeasurementFileBytes {
    std::string bytes;
    std::string problem;  // empty when the bytes were read
};

MeasurementFileBytes read_measurement_file_bytes(const std::string& path);

}  // namespace vantrel
