// Files on Windows: CreateFileW on the wide path, GetFileType() to tell a
// disk file from a pipe or a character device, and the file's volume serial
// number, index, size and last write time as its stamp. An open file gets
// a C runtime descriptor (_open_osfhandle), as the decoder reads through one.

#include "platform/file_access.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include "platform/windows/wide_text.h"

namespace vantrel {

namespace {

FileFacts failed(DWORD code)
{
    FileFacts facts;
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE:
    case ERROR_DIRECTORY: facts.failure = FileFailure::missing; break;
    case ERROR_CANT_RESOLVE_FILENAME: facts.failure = FileFailure::symlink_loop; break;
    case ERROR_ACCESS_DENIED: facts.failure = FileFailure::no_permission; break;
    default: facts.failure = FileFailure::other; break;
    }
    facts.reason = windows::system_message(code);
    return facts;
}

// Paths in the device namespace (\\.\pipe\..., \\.\COM1, \\.\PhysicalDrive0)
// name no file; opening them connects to a pipe or a device.
bool names_a_device(const std::wstring& path)
{
    return path.size() >= 4 && (path[0] == L'\\' || path[0] == L'/') && (path[1] == L'\\' || path[1] == L'/') &&
           path[2] == L'.' && (path[3] == L'\\' || path[3] == L'/');
}

bool names_a_pipe(const std::wstring& path)
{
    if (path.size() < 9)
        return false;
    std::wstring folder = path.substr(4, 5);
    for (wchar_t& c : folder)
        c = static_cast<wchar_t>(towlower(c));
    return folder == L"pipe\\" || folder == L"pipe/";
}

// What an open handle is.
FileFacts facts_of(HANDLE handle)
{
    FileFacts facts;
    switch (GetFileType(handle)) {
    case FILE_TYPE_PIPE: facts.kind = FileKind::pipe; return facts;
    case FILE_TYPE_CHAR: facts.kind = FileKind::device; return facts;
    case FILE_TYPE_DISK: break;
    default: facts.kind = FileKind::other; return facts;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle, &information))
        return failed(GetLastError());
    facts.kind = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::directory
                 : (information.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) ? FileKind::device
                                                                           : FileKind::regular;
    const auto join = [](DWORD high, DWORD low) { return (std::uint64_t(high) << 32) | low; };
    // The last write time counts 100-nanosecond steps.
    const std::uint64_t written = join(information.ftLastWriteTime.dwHighDateTime,
                                       information.ftLastWriteTime.dwLowDateTime);
    facts.stamp = {information.dwVolumeSerialNumber, join(information.nFileIndexHigh, information.nFileIndexLow),
                   static_cast<std::int64_t>(join(information.nFileSizeHigh, information.nFileSizeLow)),
                   static_cast<std::int64_t>(written * 100)};
    return facts;
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

FileFacts look_at_file(const std::string& path)
{
    const std::wstring wide = windows::wide_from_utf8(path);
    if (names_a_device(wide)) {
        FileFacts facts;
        facts.kind = names_a_pipe(wide) ? FileKind::pipe : FileKind::device;
        return facts;
    }
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &attributes)) {
        // The DOS devices (NUL, CON, COM1...) have no attributes; the open
        // below, for attributes only, tells what they are.
        if (const DWORD code = GetLastError(); code != ERROR_BAD_DEV_TYPE)
            return failed(code);
    } else if (attributes.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) {
        FileFacts facts;
        facts.kind = FileKind::device;
        return facts;
    }
    // Opened for its attributes only, which reads nothing; a folder needs
    // backup semantics to be opened at all.
    const HANDLE handle = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return failed(GetLastError());
    const FileFacts facts = facts_of(handle);
    CloseHandle(handle);
    return facts;
}

ReadOnlyFile::ReadOnlyFile(const std::string& path)
{
    const std::wstring wide = windows::wide_from_utf8(path);
    if (names_a_device(wide)) {
        // Opening these connects to a pipe's server or a device.
        opened_.failure = FileFailure::other;
        opened_.reason = "names a device, not a file";
        return;
    }
    // Others may go on reading, writing or deleting the file, as on other
    // systems; a change shows in its stamp. The handle is not inherited.
    const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        // A folder is refused with access denied; say what it is.
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        opened_ = (code == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
                   (attributes & FILE_ATTRIBUTE_DIRECTORY))
                      ? FileFacts{FileFailure::directory, windows::system_message(code), FileKind::other, {}}
                      : failed(code);
        return;
    }
    descriptor_ = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (descriptor_ < 0) {
        CloseHandle(handle);
        opened_.failure = FileFailure::other;
        opened_.reason = "no C runtime descriptor for the file";
    }
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (descriptor_ >= 0)
        _close(descriptor_);  // closes the handle too
}

FileFacts ReadOnlyFile::look() const
{
    const intptr_t handle = _get_osfhandle(descriptor_);
    if (handle == -1)
        return failed(ERROR_INVALID_HANDLE);
    return facts_of(reinterpret_cast<HANDLE>(handle));
}

long long read_file_at(int descriptor, std::uint64_t offset, void* buffer, std::size_t size)
{
    // The runtime has no pread(): the position is put back afterwards.
    const long long position = _lseeki64(descriptor, 0, SEEK_CUR);
    if (position < 0 || _lseeki64(descriptor, static_cast<long long>(offset), SEEK_SET) < 0)
        return -1;
    const int wanted = size > 0x7fffffff ? 0x7fffffff : static_cast<int>(size);
    const int count = _read(descriptor, buffer, static_cast<unsigned>(wanted));
    _lseeki64(descriptor, position, SEEK_SET);
    return count;
}

}  // namespace vantrel
