#pragma once

#include <string>
#include <string_view>

namespace lumora {

// The order of skin captions on screen, the same under every locale: letters compare without
// regard to case first, hyphens and apostrophes count only when all else is equal, other
// symbols come before digits and digits before letters, Latin letters before Greek before
// Cyrillic (Russian alphabet order, "ё" after "е"). A name that is not valid UTF-8 is read as
// the single-byte Cyrillic code page (0xC0 to 0xFF are "А" to "я") that names unpacked from old
// archives use.
//
// Ties break in this order: the case of the letters (lower before upper) and their accents, then
// the places of the ignored hyphens and apostrophes (without them first), then the bytes.

// A key whose unsigned byte order is the caption order. It holds no NUL bytes, and a key that is
// a prefix of another sorts first.
std::string CaptionSortKey(std::string_view caption);

// True when caption `a` comes before caption `b`.
bool CaptionLess(std::string_view a, std::string_view b);

} // namespace lumora
