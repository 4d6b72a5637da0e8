#pragma once

#include "Bitmap.h"

#include <array>
#include <string_view>

namespace lumora {

// The clock's display formats and the ways its glyph slots can be filled.
enum class TTimeFormat { tfPMAM, tfFull };
enum class TDateFormat { dfNone, dfLeft, dfBottom };
enum class TSourceKind {
    skClassicStrip,
    skPlayerSkin,
    skTenCells,
    skElevenCells,
    skDigitFiles,
    skCellMap
};

using enum TTimeFormat;
using enum TDateFormat;
using enum TSourceKind;

// Glyph slots: 0 to 9 the digits, then colon, "a", "p", dot and blank.
inline constexpr int kGlyphSlotCount = 15;
inline constexpr int kColonSlot = 10;
inline constexpr int kAmSlot = 11;
inline constexpr int kPmSlot = 12;
inline constexpr int kDotSlot = 13;
inline constexpr int kBlankSlot = 14;
using GlyphSlots = std::array<Bitmap, kGlyphSlotCount>;

// The glyph slot that draws character `c` (case-sensitive): digits their own slot, ":" 10,
// "a" 11, "p" 12, "." and "-" 13, anything else 14.
constexpr int GlyphSlotOf(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    switch (c) {
    case ':':
        return kColonSlot;
    case 'a':
        return kAmSlot;
    case 'p':
        return kPmSlot;
    case '.':
    case '-':
        return kDotSlot;
    default:
        return kBlankSlot;
    }
}

// The literal of a source kind as written in code and reports ("skCellMap", ...).
std::string_view SourceKindName(TSourceKind kind);

// The date format of the settings ShowDate and PosDate: none without the date, else before the
// time (PosDate) or below it.
constexpr TDateFormat DateFormatFor(bool showDate, bool posDate) {
    return !showDate ? TDateFormat::dfNone : posDate ? TDateFormat::dfLeft : TDateFormat::dfBottom;
}

// Margins around the glyphs, in pixels; any of them may be negative.
struct Gaps {
    int left = 1;
    int right = 1;
    int top = 1;
    int bottom = 1;
    bool operator==(const Gaps&) const = default;
};

} // namespace lumora
