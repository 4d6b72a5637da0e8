#pragma once

#include "DecodedImage.h"

#include <cstdint>
#include <span>

namespace lumora {

// Decodes the first frame of a GIF file (87a or 89a) held in memory, as the picture shows on
// its logical screen, and reads that frame's comment text.
//
// The picture has the size of the logical screen (or, when the screen declares a zero side,
// of the area the first image reaches). It starts in the screen's background colour, or black
// when the global colour table lacks that entry; the first image is drawn on it with its local
// or the global colour table, interlaced rows put in place, and its transparent pixels and
// the parts it does not cover keep the background. An image reaching beyond the screen is
// clipped. LZW data that ends early (without its end code) leaves the rest of the image in the
// background; pixels beyond the image are ignored.
//
// `comment` holds the text of the comment extensions before the first image, each one's
// sub-blocks joined; several are joined with "\r\n". A single-image file whose comment follows
// the image gets that comment. The bytes are kept as stored.
//
// Refused with a reason in `error` and an empty bitmap: a wrong signature, a file without an
// image, a picture or image over kMaxImageSide or kMaxImagePixelBytes (checked before
// anything is allocated), an LZW minimum code size outside 1..8, a code that is not yet in the
// table, a pixel outside its colour table (or an image without any colour table), and a file
// that ends before the first image's data is complete.
DecodedImage DecodeGif(std::span<const std::uint8_t> bytes);

} // namespace lumora
