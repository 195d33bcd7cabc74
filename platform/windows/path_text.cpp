// File names on Windows are wide characters (UTF-16): converted from and to
// the program's UTF-8 here, never through the ANSI code page, which holds
// no Cyrillic letters on most Western systems and no Latin ones beyond
// ASCII on Russian ones.

#include "platform/path_text.h"

#include <windows.h>

#include "platform/windows/wide_text.h"

namespace vantrel {

namespace windows {

std::wstring wide_from_utf8(const std::string& text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string utf8_from_wide(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

std::string system_message(unsigned long code)
{
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length && buffer ? std::wstring(buffer, length) : std::wstring();
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' || text.back() == L'.'))
        text.pop_back();
    if (text.empty())
        return "system error " + std::to_string(code);
    return utf8_from_wide(text);
}

}  // namespace windows

std::filesystem::path path_from_text(const std::string& text)
{
    return std::filesystem::path(windows::wide_from_utf8(text));
}

std::string text_from_path(const std::filesystem::path& path)
{
    return windows::utf8_from_wide(path.native());
}

}  // namespace vantrel
