#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace vantrel {

// `vantrel --report FILE...`: each measurement file read and judged, the
// table on `out` (measurement/measurement_report.h) and one line on `err`
// for every file that has no row; the other files are reported all the
// same. Needs no display and starts nothing of Qt. Names are opened as
// given, from the working directory the program was started in. The exit
// status: 1 when a file had no row or the table could not be written,
// else 0.
int run_report(const std::vector<std::string>& files, std::FILE* out, std::FILE* err);

}  // namespace vantrel
