#pragma once

#include "DecodedImage.h"

#include <cstdint>
#include <span>

namespace lumora {

// Decodes the first frame of a GIF file (87a or 89a) held in memory, as it shows on the
// logical screen, and reads that frame's comment text.
//
// The first frame ends with the first image that has a graphic control extension (whose
// delay shows the frame); the images before it, which have none, are drawn first. So a still
// picture tiled from several images, each with its own colour table, shows whole. The picture has
// the size of the logical screen (or, when the screen declares a zero side, of the area the first
// image reaches). It starts in the screen's background colour, or black when the global colour
// table lacks that entry; each image is drawn with its local or the global colour table, interlaced
// rows put in place, and clipped to the screen. Pixels of an image's transparent colour, and areas
// no image covers, keep the background. LZW data that ends early (without its end code) leaves the
// rest of its image undrawn; pixels beyond an image are ignored. An image of zero width or height
// draws nothing and ends the frame (writers may leave out the rest of it).
//
// `comment` holds the text of the frame's comment extensions: those before and between its
// images, and, when no further frame follows, those after it. Each extension's
// sub-blocks are joined; several extensions are joined with "\r\n". The bytes are kept as
// stored.
//
// Refused with a reason in `error` and an empty bitmap: a wrong signature, a file without an
// image, a screen or first image over kMaxImageSide or kMaxImagePixelBytes (checked before
// anything is allocated), an LZW minimum code size outside 1..11, a code that is not yet in the
// table, a pixel outside its colour table (or an image without any colour table), and a file
// that ends before the first image's data is complete. Once the first image is drawn, a fault
// in a later image or block only ends the frame there, and the images of the frame may draw
// 64 Mi pixels in all.
DecodedImage DecodeGif(std::span<const std::uint8_t> bytes);

} // namespace lumora
