// The running program on POSIX systems: Linux names it in /proc, macOS
// through the dynamic loader.

#include "platform/program.h"

#if defined(__APPLE__)
#include <mach-o/dyld.h>
#endif

#include <cstdint>
#include <system_error>

namespace vantrel {

namespace fs = std::filesystem;

fs::path running_program()
{
    std::error_code error;
#if defined(__APPLE__)
    std::uint32_t size = 0;
    // With no room given, this call only writes the needed size, terminating null included, into
    // size.
    _NSGetExecutablePath(nullptr, &size);
    std::string buffer(size, '\0');
    if (_NSGetExecutablePath(buffer.data(), &size) != 0)
        return {};
    // Passed as a C string so the path ends at its first null, without the buffer's trailing ones.
    const fs::path program = fs::canonical(buffer.c_str(), error);
#else
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
#endif
    return error ? fs::path() : program;
}

std::vector<std::string> program_arguments(int argc, char** argv)
{
    std::vector<std::string> arguments;
    // Stops at argc or the first null pointer, whichever comes first; a null argv gives an empty
    // list.
    for (int i = 0; i < argc && argv && argv[i]; ++i)
        arguments.emplace_back(argv[i]);
    return arguments;
}

bool windows_need_a_named_display()
{
#if defined(__APPLE__)
    return false;
#else
    return true;
#endif
}

}  // namespace vantrel
