/*
 * Looks at the path, opens it, looks again at what was opened, and then copies it block by block;
 * the first step that finds trouble ends the call with a reason and no bytes.
 */
#include "measurement/measurement_file_bytes.h"

#include "measurement/measurement_file.h"
#include "platform/file_access.h"

namespace vantrel {

namespace {

// An empty answer means an ordinary file. The failure is judged before the kind, which counts only
// when the look itself succeeded.
std::string problem_of(const FileFacts& facts)
{
    switch (facts.failure) {
    case FileFailure::none: break;
    case FileFailure::missing: return "no such file";
    case FileFailure::directory: return "is a folder, not a file";
    case FileFailure::symlink_loop:
    case FileFailure::no_permission:
    case FileFailure::other: return facts.reason;
    }
    if (facts.kind == FileKind::directory)
        return "is a folder, not a file";
    if (facts.kind != FileKind::regular)
        return "not a regular file";
    return {};
}

}  // namespace

MeasurementFileBytes read_measurement_file_bytes(const std::string& path)
{
    if (std::string problem = problem_of(look_at_file(path)); !problem.empty())
        return {{}, std::move(problem)};
    const ReadOnlyFile file(path);
    if (!file.is_open())
        return {{}, problem_of(file.opened())};
    // What was opened may not be what was looked at a moment before.
    if (std::string problem = problem_of(file.look()); !problem.empty())
        return {{}, std::move(problem)};
    std::string bytes;
    char buffer[1 << 16];
    // At exactly the limit the loop runs once more, so a longer file ends up with more bytes than
    // the limit and the reader can tell. At most one 64 KiB block goes over.
    while (bytes.size() <= kMostMeasurementFileBytes) {
        const long long got = read_file_at(file.descriptor(), bytes.size(), buffer, sizeof buffer);
        if (got < 0)
            return {{}, "cannot read the file"};
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return {std::move(bytes), {}};
}

}  // namespace vantrel
