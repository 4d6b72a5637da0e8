#pragma once

#include "DecodedImage.h"

#include <cstdint>
#include <span>

namespace lumora {

// Decodes a Windows bitmap file held in memory into opaque 0x00BBGGRR pixels, top row first.
//
// Accepted: the "BM" file with a 12-byte OS/2 core header, an OS/2 2.x header (16 to 64
// bytes) or a 40, 52, 56, 108 or 124-byte Windows header; 1, 2, 4, 8, 16, 24 and 32 bits per
// pixel; uncompressed, RLE8, RLE4, and bit-field masks (in the header or after a 40-byte
// one), whose channels of any width are scaled to 0..255 with rounding; rows bottom-up or
// top-down; palettes shorter than the bit depth allows (a missing entry reads as black). The
// alpha channel, colour profiles and pixel density are ignored. Pixels that RLE data skips
// (delta and early end codes) are black. The last row may lack its padding bytes.
//
// Refused with a reason in `error` and an empty bitmap: a wrong signature or header size,
// planes other than 1, a width below 1 or a height of 0, a size over kMaxImageSide or
// kMaxImagePixelBytes (checked before anything is allocated), unsupported depths or
// compressions (JPEG, PNG, OS/2 Huffman and RLE24, 64-bit pixels, top-down RLE), masks that
// are not one run of bits or lie outside the pixel, and data that ends early.
DecodedImage DecodeBmp(std::span<const std::uint8_t> bytes);

} // namespace lumora
