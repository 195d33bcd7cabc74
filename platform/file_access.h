#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vantrel {

// Files looked at and opened for reading without being fooled by what is
// not a regular file: a named pipe would block the reader forever, a device
// never end. Paths are text in UTF-8 (see path_text.h).

// What the file system says about a file's contents: when any of it
// differs between two looks, the file was changed in between. Device and
// inode are the volume's serial number and the file index on Windows.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified_ns = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

enum class FileKind { regular, directory, pipe, device, socket, other };

// Why a path could not be looked at or opened.
enum class FileFailure {
    none,
    missing,        // no such file, or a part of the path is no folder
    symlink_loop,   // symbolic links lead round in a loop
    no_permission,
    directory,      // a folder where a file was to be opened
    other,          // the system's own words say why
};

struct FileFacts {
    FileFailure failure = FileFailure::none;
    std::string reason;  // the system's words for the failure, when there is one
    FileKind kind = FileKind::other;
    FileStamp stamp;     // when there is no failure
};

// Follows symbolic links and looks at what `path` names. Nothing is read,
// and nothing is opened that opening could disturb (a pipe, a device).
FileFacts look_at_file(const std::string& path);

// A file opened for reading. The open never blocks (on a pipe put in the
// file's place, say) and the descriptor is not inherited by programs the
// process starts. The descriptor is a C runtime one on every system.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // failure is none when the file is open; kind and stamp are unset here.
    const FileFacts& opened() const { return opened_; }
    bool is_open() const { return descriptor_ >= 0; }
    int descriptor() const { return descriptor_; }

    // What the open file is now (fstat()).
    FileFacts look() const;

private:
    int descriptor_ = -1;
    FileFacts opened_;
};

// Reads up to `size` bytes at `offset` of an open descriptor without moving
// its position. Returns the bytes read, or -1 on an error.
long long read_file_at(int descriptor, std::uint64_t offset, void* buffer, std::size_t size);

}  // namespace vantrel
