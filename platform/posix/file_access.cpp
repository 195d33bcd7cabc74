// Files on POSIX systems: stat() and open(O_NONBLOCK), fstat() on the open
// descriptor.

#include "platform/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vantrel {

namespace {

// A failed stat() or open(), in the terms the program uses.
FileFacts failed(int error)
{
    FileFacts facts;
    switch (error) {
    case ENOENT:
    case ENOTDIR: facts.failure = FileFailure::missing; break;
    case ELOOP: facts.failure = FileFailure::symlink_loop; break;
    case EACCES:
    case EPERM: facts.failure = FileFailure::no_permission; break;
    case EISDIR: facts.failure = FileFailure::directory; break;
    default: facts.failure = FileFailure::other; break;
    }
    facts.reason = std::strerror(error);
    return facts;
}

FileFacts facts_of(const struct stat& status)
{
    FileFacts facts;
    switch (status.st_mode & S_IFMT) {
    case S_IFREG: facts.kind = FileKind::regular; break;
    case S_IFDIR: facts.kind = FileKind::directory; break;
    case S_IFIFO: facts.kind = FileKind::pipe; break;
    case S_IFCHR:
    case S_IFBLK: facts.kind = FileKind::device; break;
    case S_IFSOCK: facts.kind = FileKind::socket; break;
    default: facts.kind = FileKind::other; break;
    }
#if defined(__APPLE__)
    const struct timespec modified = status.st_mtimespec;
#else
    const struct timespec modified = status.st_mtim;
#endif
    facts.stamp = {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                   static_cast<std::int64_t>(status.st_size),
                   static_cast<std::int64_t>(modified.tv_sec) * 1'000'000'000 + modified.tv_nsec};
    return facts;
}

}  // namespace

FileFacts look_at_file(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return failed(errno);
    return facts_of(status);
}

ReadOnlyFile::ReadOnlyFile(const std::string& path)
{
    // Non-blocking, so that a pipe put in the file's place cannot hold the
    // open up; the caller's look() then tells what it is.
    descriptor_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor_ < 0)
        opened_ = failed(errno);
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

FileFacts ReadOnlyFile::look() const
{
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0)
        return failed(errno);
    return facts_of(status);
}

long long read_file_at(int descriptor, std::uint64_t offset, void* buffer, std::size_t size)
{
    return ::pread(descriptor, buffer, size, static_cast<off_t>(offset));
}

}  // namespace vantrel
