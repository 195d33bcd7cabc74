#include "pictures/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vantrel {

namespace {

struct ProblemText {
    PictureProblem problem;
    const char* russian;
    const char* english;
};

constexpr ProblemText kProblemTexts[] = {
    {PictureProblem::undecodable, "файл не удалось прочитать как изображение",
     "cannot be decoded as a picture"},
    {PictureProblem::missing, "такого файла нет", "no such file"},
    {PictureProblem::directory, "это папка, а не файл изображения",
     "is a directory, not a picture file"},
    {PictureProblem::pipe, "это именованный канал (FIFO), а не файл изображения",
     "is a named pipe (FIFO), not a picture file"},
    {PictureProblem::device, "это устройство, а не файл изображения",
     "is a device, not a picture file"},
    {PictureProblem::socket, "это сокет, а не файл изображения", "is a socket, not a picture file"},
    {PictureProblem::symlink_loop, "символические ссылки на этом пути замкнуты в петлю",
     "is a symbolic link that leads round in a loop"},
    {PictureProblem::unreadable, "нет прав на чтение этого файла",
     "cannot be read: permission denied"},
    {PictureProblem::empty, "файл пуст (0 байт)", "is empty (0 bytes)"},
    {PictureProblem::changed,
     "файл изменился, пока его читали; откройте его снова, когда он будет записан целиком",
     "changed while it was being read; open it again once it has been written completely"},
};

[[noreturn]] void refuse(const std::string& path, PictureProblem problem)
{
    throw PictureError(path, picture_problem_reason(problem, true), problem);
}

// A failed stat() or open(), in the terms the user is told.
[[noreturn]] void refuse_errno(const std::string& path, int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: refuse(path, PictureProblem::missing);
    case ELOOP: refuse(path, PictureProblem::symlink_loop);
    case EACCES:
    case EPERM: refuse(path, PictureProblem::unreadable);
    case EISDIR: refuse(path, PictureProblem::directory);
    default: throw PictureError(path, std::strerror(error));
    }
}

FileStamp stamp_of(const struct stat& status)
{
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::int64_t>(status.st_size),
            static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

// Refuses anything but a regular file with something in it.
FileStamp require_regular(const std::string& path, const struct stat& status)
{
    const mode_t type = status.st_mode & S_IFMT;
    if (type == S_IFDIR)
        refuse(path, PictureProblem::directory);
    if (type == S_IFIFO)
        refuse(path, PictureProblem::pipe);
    if (type == S_IFCHR || type == S_IFBLK)
        refuse(path, PictureProblem::device);
    if (type == S_IFSOCK)
        refuse(path, PictureProblem::socket);
    if (type != S_IFREG)
        throw PictureError(path, "is not a regular file");
    if (status.st_size == 0)
        refuse(path, PictureProblem::empty);
    return stamp_of(status);
}

}  // namespace

const char* picture_problem_reason(PictureProblem problem, bool english)
{
    for (const ProblemText& text : kProblemTexts) {
        if (text.problem == problem)
            return english ? text.english : text.russian;
    }
    return english ? kProblemTexts[0].english : kProblemTexts[0].russian;
}

FileStamp check_picture_file(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        refuse_errno(path, errno);
    return require_regular(path, status);
}

void require_unchanged(const std::string& path, const FileStamp& before)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || stamp_of(status) != before)
        refuse(path, PictureProblem::changed);
}

PictureFile::PictureFile(const std::string& path) : path_(path)
{
    // Refused before it is opened: opening some devices has effects of its own.
    check_picture_file(path);
    // Non-blocking, so that a pipe put in the file's place since cannot hold
    // the open up; fstat() below then refuses it.
    descriptor_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor_ < 0)
        refuse_errno(path, errno);
    try {
        struct stat status {};
        if (::fstat(descriptor_, &status) != 0)
            refuse_errno(path, errno);
        stamp_ = require_regular(path, status);
    } catch (...) {
        ::close(descriptor_);
        throw;
    }
}

PictureFile::~PictureFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

void PictureFile::require_unchanged() const
{
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0 || stamp_of(status) != stamp_)
        refuse(path_, PictureProblem::changed);
}

}  // namespace vantrel
