#pragma once

#include "Bitmap.h"

#include <span>
#include <vector>

namespace lumora {

// The caption gradient's colour table: `steps` colours running evenly from `start` to `stop`.
// Each channel is start + round(step x j) with step = (stop - start) / (steps - 1) and rounding
// to the nearest integer, ties to even; entry 0 is `start`, the last entry is `stop`.
// In: two plain colours and steps >= 1 (smaller counts give an empty table).
std::vector<Color> CalculateGradientTable(Color start, Color stop, int steps);

// Fills `r` of `target` with N = table.size() vertical bands of equal width, band j from
// x = round(W / N x j) to round(W / N x (j + 1)) in entry j's colour, for displays that show
// few colours. Parts outside `target` are clipped; an empty table leaves it alone.
void FillBandGradient(Bitmap& target, const Rect& r, std::span<const Color> table);

// The one-pixel row the stretched gradient is made from: Q = N div 4 pixels of entry 1, then
// the N entries, then N pixels of the last entry (2N + Q pixels). N = table.size() >= 2;
// smaller tables give an empty bitmap.
Bitmap GradientStrip(std::span<const Color> table);

// Fills `r` of `target` with GradientStrip(table) stretched to r's width, using all of the
// strip but its last pixel (nearest pixel, column x takes strip pixel x * (2N + Q - 1) / W).
// With 64 entries the colour change spans about 11 % to 56 % of the width, with the stop colour
// to its right. Clipped to `target`; a table of fewer than 2 entries leaves it alone.
void FillStretchGradient(Bitmap& target, const Rect& r, std::span<const Color> table);

} // namespace lumora
