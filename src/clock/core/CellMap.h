#pragma once

#include "Bitmap.h"

#include <string_view>

namespace lumora {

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

} // namespace lumora
