#pragma once

#include <cstdint>
#include <string>

#include "pictures/picture_io.h"

namespace vantrel {

// A picture can only come from a regular file: a named pipe would block the
// reader forever, a device such as /dev/zero never ends, and a directory or
// a symlink loop can't be read at all. These checks refuse such paths before
// anything opens them, each with its own reason.

// What stat() says about a file's contents: when any of it differs between
// two looks, the file was changed in between.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified_ns = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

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

    int descriptor() const { return descriptor_; }
    const FileStamp& stamp() const { return stamp_; }
    // Throws PictureError (PictureProblem::changed) when the open file's
    // size or time is no longer what it was when it was opened.
    void require_unchanged() const;

private:
    std::string path_;
    int descriptor_ = -1;
    FileStamp stamp_;
};

}  // namespace vantrel
