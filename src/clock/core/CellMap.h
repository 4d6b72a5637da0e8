#pragma once

#include "Bitmap.h"

#include <string_view>

namespace lumora {

// The most cells a GIF comment cell map holds: digits, colon, "a", "p" and dot.
inline constexpr int kMaxCellMapCells = 14;

// The number in field `index` (from 1) of `text`, fields being maximal runs of characters other
// than `separator`. Trailing non-digits of a field are dropped ("12px" reads 12, a line break is
// ignored); the rest is a decimal number with "." as the decimal point and an optional sign and
// exponent. Gives -1 when the field is missing or does not convert (also on overflow).
double NumberField(int index, std::string_view text, char separator);

// The cell count of a GIF comment cell map: the integer part of field 1 (":" separated), or -1.
int CellMapCount(std::string_view comment);

// The columns of cell `cell` (from 0) of the cell map in `comment`, for a strip `stripWidth`
// pixels wide and `stripHeight` high: from boundary cell + 1 to boundary cell + 2 (fields 2
// onwards), full height. Boundaries that are missing, outside the strip or not increasing give
// a clamped or empty rectangle, never one outside the strip.
Rect CellMapCell(std::string_view comment, int cell, int stripWidth, int stripHeight);

// True when `comment` is a cell map for a strip `stripWidth` x `stripHeight`: its cell count is
// 1 to 14 and at least one of its digit cells (0 to 9) is a rectangle of at least one pixel.
// An ordinary comment that starts with a number ("1st try", "10 digits by Bob") gives no digit
// and is no cell map.
bool IsCellMap(std::string_view comment, int stripWidth, int stripHeight);

} // namespace lumora
