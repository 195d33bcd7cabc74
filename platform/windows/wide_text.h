#pragma once

// Text between the program's UTF-8 and the wide characters of the Windows
// API, and the system's words for an error code; for the Windows side only.

#include <string>

namespace vantrel::windows {

std::wstring wide_from_utf8(const std::string& text);
std::string utf8_from_wide(const std::wstring& text);

// FormatMessageW's text for a GetLastError() code, without its line end.
std::string system_message(unsigned long code);

}  // namespace vantrel::windows
