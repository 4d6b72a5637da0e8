#pragma once

#include "Bitmap.h"

#include <cstdint>
#include <vector>

namespace lumora {

// Encodes `bitmap` as a PNG file: 8-bit RGB, not interlaced, the image data in stored (not
// compressed) deflate blocks. The output depends on the pixels alone, so every platform writes
// the same bytes for the same picture. An empty bitmap gives an empty result (PNG has no
// 0 x 0 image).
std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap);

} // namespace lumora
