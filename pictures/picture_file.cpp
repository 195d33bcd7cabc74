/*
 * Turns a look at a path or an open descriptor into either a FileStamp or a thrown PictureError.
 * Both kinds of look go through require_regular, so they refuse the same things in the same words.
 * The stamp ties the steps together: it is taken before the decode and compared with a fresh look
 * afterwards, which shows a file that was written to meanwhile.
 */
#include "pictures/picture_file.h"

namespace vantrel {

namespace {

struct ProblemText {
    PictureProblem problem;
    const char* russian;
    const char* english;
};

// The undecodable row has to stay first: picture_problem_reason falls back to row 0 for a problem
// with no row of its own.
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

// The exception's text is the English one; the problem travels with it, so a catcher can still
// look up the Russian wording.
[[noreturn]] void refuse(const std::string& path, PictureProblem problem)
{
    throw PictureError(path, picture_problem_reason(problem, true), problem);
}

// A path that could not be looked at or opened, in the terms the user is told.
[[noreturn]] void refuse_failure(const std::string& path, const FileFacts& facts)
{
    // The cases need no break, as refuse never returns. A failure without a problem of its own
    // leaves the switch and is thrown with the system's words, under PictureError's default
    // problem, undecodable.
    switch (facts.failure) {
    case FileFailure::missing: refuse(path, PictureProblem::missing);
    case FileFailure::symlink_loop: refuse(path, PictureProblem::symlink_loop);
    case FileFailure::no_permission: refuse(path, PictureProblem::unreadable);
    case FileFailure::directory: refuse(path, PictureProblem::directory);
    case FileFailure::none:
    case FileFailure::other: break;
    }
    throw PictureError(path, facts.reason);
}

// Refuses anything but a regular file with something in it.
FileStamp require_regular(const std::string& path, const FileFacts& facts)
{
    // Failure is tested first because the stamp is set only when there is none.
    if (facts.failure != FileFailure::none)
        refuse_failure(path, facts);
    switch (facts.kind) {
    case FileKind::directory: refuse(path, PictureProblem::directory);
    case FileKind::pipe: refuse(path, PictureProblem::pipe);
    case FileKind::device: refuse(path, PictureProblem::device);
    case FileKind::socket: refuse(path, PictureProblem::socket);
    case FileKind::other: throw PictureError(path, "is not a regular file");
    case FileKind::regular: break;
    }
    if (facts.stamp.size == 0)
        refuse(path, PictureProblem::empty);
    return facts.stamp;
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
    return require_regular(path, look_at_file(path));
}

void require_unchanged(const std::string& path, const FileStamp& before)
{
    const FileFacts now = look_at_file(path);
    // A file that has vanished since the first look is reported as changed, not as missing.
    if (now.failure != FileFailure::none || now.stamp != before)
        refuse(path, PictureProblem::changed);
}

// Refused before it is opened: opening some devices has effects of its own.
// The open itself never blocks, so a pipe put in the file's place since
// cannot hold it up, and is refused by the look at the open file.
PictureFile::PictureFile(const std::string& path)
    : path_((check_picture_file(path), path)), file_(path)
{
    if (!file_.is_open())
        refuse_failure(path, file_.opened());
    // The stamp comes from the open descriptor, not from the earlier look at the path, so it
    // describes the file that will be read.
    stamp_ = require_regular(path, file_.look());
}

PictureFile::~PictureFile() = default;

void PictureFile::require_unchanged() const
{
    // Asks the descriptor, so the answer concerns the opened file even if the path names another
    // by now.
    const FileFacts now = file_.look();
    if (now.failure != FileFailure::none || now.stamp != stamp_)
        refuse(path_, PictureProblem::changed);
}

}  // namespace vantrel
