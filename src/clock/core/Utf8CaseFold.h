#pragma once

#include <cstddef>
#include <string_view>

namespace lumora {

// Letter case folding of UTF-8 text without a locale, for file names that are compared without
// regard to case: ASCII, the Latin-1 supplement, Latin Extended-A, Greek and Cyrillic (with its
// supplement). Every pair folded here has the same length in UTF-8, so folding never changes
// the length of a text, and a byte that is no part of well-formed UTF-8 stands for itself.

// The lower-case counterpart of code point `c`, or `c` when it has none in the ranges above.
// Locale-specific pairs (the Turkish dotted and dotless i) and ſ are left alone.
char32_t FoldCodePoint(char32_t c);

// True when `a` and `b` are equal once each code point is folded.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

} // namespace lumora
