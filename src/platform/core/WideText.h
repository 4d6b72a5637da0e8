#pragma once

#include <string>
#include <string_view>

namespace lumora {

// Conversion between the program's UTF-8 strings and the UTF-16 of Windows's wide calls. Both
// directions carry unpaired surrogates through as their three-byte form (as Windows file names
// may hold them), so every name the system lists converts back to the same name.

// UTF-16 of `utf8`. Bytes that form no UTF-8 sequence become U+FFFD each; a caller that must
// not touch another file than the one named checks Utf8IsWellFormed first.
std::u16string Utf8ToUtf16(std::string_view utf8);

// UTF-8 of `utf16`; never fails.
std::string Utf16ToUtf8(std::u16string_view utf16);

// True when `utf8` converts to UTF-16 and back without change (no stray, overlong or
// truncated sequence).
bool Utf8IsWellFormed(std::string_view utf8);

} // namespace lumora
