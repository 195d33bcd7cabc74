/*
 * Turns each file into a table row or a failure line, one at a time, and folds read and write
 * failures into one status.
 */
#include "application/report_command.h"

#include "measurement/coefficient_reading.h"
#include "measurement/measurement_file_bytes.h"
#include "measurement/measurement_report.h"

namespace vantrel {

int run_report(const std::vector<std::string>& files, std::FILE* out, std::FILE* err)
{
    int status = 0;
    bool written = std::fputs(report_header().c_str(), out) >= 0;
    for (const std::string& name : files) {
        const MeasurementFileBytes file = read_measurement_file_bytes(name);
        // A file with a problem never reaches report_line; it gets an empty row and a failure
        // text.
        const ReportLine line = file.problem.empty() ? report_line(name, file.bytes)
                                                     : ReportLine{{}, report_failure(name, file.problem)};
        if (!line.failure.empty()) {
            std::fputs(line.failure.c_str(), err);
            status = 1;
        } else {
            // The write stands before the &&, so later rows are still attempted after one fails.
            written = std::fputs(line.row.c_str(), out) >= 0 && written;
        }
    }
    // A full disk or a closed pipe is a failure too.
    written = std::fflush(out) == 0 && written;
    return written ? status : 1;
}

}  // namespace vantrel
