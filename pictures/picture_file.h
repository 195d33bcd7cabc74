#pragma once

#include <string>

#include "pictures/picture_io.h"
#include "platform/file_access.h"

namespace vantrel {

// A picture can only come from a regular file: a named pipe would block the
// reader forever, a device such as /dev/zero never ends, and a directory or
// a symlink loop can't be read at all. These checks refuse such paths before
// anything opens them, each with its own reason.

// A file's stamp (platform/file_access.h) tells when it was changed
// between two looks.

// The reason for a problem, in Russian or in English.
const char* picture_problem_reason(PictureProblem problem, bool english);

// Follows symlinks and looks at what path names, without opening it; throws
// PictureError (with its problem) unless it is a regular, non-empty file.
FileStamp check_picture_file(const std::string& path);

// Throws PictureError (PictureProblem::changed) unless path still names the
// file `before` was taken of, unchanged.
void require_unchanged(const std::string& path, const FileStamp& before);

// A file opened to read a picture from. The checks of check_picture_file
// are made again on the open descriptor (never blocking on the open), so a
// path swapped for a pipe after the first check is refused all the same.
class PictureFile {
public:
    explicit PictureFile(const std::string& path);
    ~PictureFile();
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    int descriptor() const { return file_.descriptor(); }
    const FileStamp& stamp() const { return stamp_; }
    // Throws PictureError (PictureProblem::changed) when the open file's
    // size or time is no longer what it was when it was opened.
    void require_unchanged() const;

private:
    std::string path_;
    ReadOnlyFile file_;
    FileStamp stamp_;
};

}  // namespace vantrel
