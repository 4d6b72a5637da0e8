#pragma once

#include <string>
#include <string_view>

namespace lumora {

// Skin paths as the clock holds them: trimmed, letter case kept, "/" separators, a loaded
// directory ending with "/". Paths are compared without regard to letter case (Utf8CaseFold.h:
// Latin, Greek and Cyrillic letters).

// `path` without the control characters and blanks at both ends.
std::string NormaliseSkinPath(std::string_view path);

// True when the two paths are equal ignoring letter case (Utf8CaseFold.h).
bool SameSkinPath(std::string_view a, std::string_view b);

// True for "<none>" in any letter case: the built-in digits, as an empty path.
bool IsNoneSkinPath(std::string_view path);

// The extension of `path` with its dot (".bmp"), taken from the last "." after the last "/";
// empty when there is none (a path ending in "/" has none).
std::string_view SkinPathExtension(std::string_view path);

// True when the extension equals `ext` (with its dot) ignoring letter case.
bool HasExtension(std::string_view path, std::string_view ext);

// `path` with a "/" appended unless it already ends with one; an empty path stays empty.
std::string WithTrailingSlash(std::string_view path);

} // namespace lumora
