#pragma once

#include "Bitmap.h"

#include <windows.h>

namespace lumora {

// Draws `picture` (colours 0x00BBGGRR) onto `dc` through a 32-bit top-down DIB section:
// unscaled at (0, 0) with whatever it does not cover of `width` x `height` filled with `fill`,
// or scaled onto the whole `width` x `height` when `stretch` is set. An empty picture draws the
// fill only. Never throws.
void DrawPicture(HDC dc, const Bitmap& picture, int width, int height, bool stretch, Color fill);

// The pixels of `picture` in the DIB section's layout (0x00RRGGBB per pixel, rows top-down).
std::vector<std::uint32_t> DibPixels(const Bitmap& picture);

} // namespace lumora
