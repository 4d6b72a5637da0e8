#pragma once

#include "Bitmap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lumora::test {

// One image of a GIF file to build for the reader's tests.
struct GifImage {
    int left = 0, top = 0, width = 1, height = 1;
    std::vector<Color> localTable;     // none when empty
    bool interlaced = false;           // the writer stores the rows in interlaced order
    int transparent = -1;              // writes a graphic control extension when 0..255
    std::vector<std::uint8_t> indices; // top row first; missing values count as 0
    int minCodeSize = 0;               // 0: from the colour table's size (at least 2)
    bool clearWhenFull = true;         // false keeps the full code table (deferred clear)
    // When not empty, replaces the LZW data (split into sub-blocks by the writer).
    std::vector<std::uint8_t> rawData;
    std::vector<std::string> commentsBefore; // comment extensions before the image
};

// A GIF file, block by block.
struct GifFixture {
    bool gif87a = false;
    int screenWidth = 1, screenHeight = 1;
    std::vector<Color> globalTable; // none when empty; padded to a power of two
    int background = 0;
    std::vector<std::string> leadingComments; // before any image and its own comments
    std::vector<GifImage> images;
    std::vector<std::string> trailingComments; // after the last image
    bool trailer = true;
};

// The file bytes for `fixture`.
std::vector<std::uint8_t> EncodeGifFixture(const GifFixture& fixture);

// The LZW data for `indices` with `minCodeSize`, starting with a clear code and ending with
// the end code. With `clearWhenFull` a clear code follows whenever the table fills up.
std::vector<std::uint8_t> LzwEncode(const std::vector<std::uint8_t>& indices, int minCodeSize,
                                    bool clearWhenFull = true);

} // namespace lumora::test
