#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace lumora {

// The wide form of a UTF-8 path for the system's W calls, or nothing when the path holds a NUL
// or is no well-formed UTF-8 (it could then name another file than the one meant).
std::optional<std::wstring> WidePath(std::string_view utf8);

// The UTF-8 form of a wide name the system gave.
std::string NarrowName(const wchar_t* wide);

// The system's text for an error code, in UTF-8, without the trailing line break.
std::string SystemErrorText(DWORD error);

} // namespace lumora
