#include "application/report_command.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "measurement/coefficient_reading.h"
#include "measurement/measurement_file.h"
#include "measurement/measurement_report.h"

namespace vantrel {

namespace {

namespace fs = std::filesystem;

// A file's bytes, or why they can't be had.
struct FileBytes {
    std::string bytes;
    std::string problem;
};

std::string system_reason(int error)
{
    return std::error_code(error, std::generic_category()).message();
}

// Why `name` is nothing to read as a file, or an empty string. A folder, a
// pipe or a device is refused before it is opened: a pipe would wait for a
// writer, and a device could give bytes without end.
std::string not_a_file(const std::string& name)
{
    std::error_code error;
    const fs::file_status status = fs::status(name, error);
    if (status.type() == fs::file_type::not_found)
        return "no such file";
    if (error)
        return system_reason(error.value());
    if (status.type() == fs::file_type::directory)
        return "is a folder, not a file";
    if (status.type() != fs::file_type::regular)
        return "not a regular file";
    return {};
}

// The file's bytes, read until there are more than a measurement file may
// hold: the reader refuses a file that long, and a file that grows while it
// is read is not followed to its end.
FileBytes read_bytes(const std::string& name)
{
    if (std::string problem = not_a_file(name); !problem.empty())
        return {{}, std::move(problem)};
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(name.c_str(), "rb"),
                                                                &std::fclose);
    if (!file)
        return {{}, system_reason(errno)};
    std::string bytes;
    char buffer[1 << 16];
    while (bytes.size() <= kMostMeasurementFileBytes) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.append(buffer, got);
        if (got < sizeof buffer)
            break;
    }
    if (std::ferror(file.get()))
        return {{}, "cannot read: " + system_reason(errno)};
    return {std::move(bytes), {}};
}

}  // namespace

int run_report(const std::vector<std::string>& files, std::FILE* out, std::FILE* err)
{
    int status = 0;
    // The chance simulations depend only on the number of segments: files of
    // equal length share them.
    ChanceSimulations chance;
    bool written = std::fputs(report_header().c_str(), out) >= 0;
    for (const std::string& name : files) {
        const FileBytes file = read_bytes(name);
        const ReportLine line = file.problem.empty() ? report_line(name, file.bytes, chance)
                                                     : ReportLine{{}, report_failure(name, file.problem)};
        if (!line.failure.empty()) {
            std::fputs(line.failure.c_str(), err);
            status = 1;
        } else {
            written = std::fputs(line.row.c_str(), out) >= 0 && written;
        }
    }
    // A full disk or a closed pipe is a failure too.
    written = std::fflush(out) == 0 && written;
    return written ? status : 1;
}

}  // namespace vantrel
