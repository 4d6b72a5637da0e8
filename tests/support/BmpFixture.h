#pragma once

#include "Bitmap.h"

#include <array>
#include <cstdint>
#include <vector>

namespace lumora::test {

// The layout of a Windows bitmap file to build for the image reader's tests, field by field,
// so that a test can set exactly the oddity it is about.
struct BmpFixture {
    int width = 1;
    int height = 1; // stored as given; negative means top-down
    int bitsPerPixel = 24;
    int planes = 1;
    std::uint32_t headerSize = 40; // 12 writes the OS/2 core header
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;         // written as is (not in a 12-byte header)
    std::vector<Color> palette;           // written in full after the header (and masks)
    bool masksAfterHeader = false;        // write `masks` after a 40-byte header
    std::array<std::uint32_t, 4> masks{}; // red, green, blue, alpha (in headers of 52 bytes up)
    // Pixels, top row first: palette indices up to 8 bits, colours (0x00BBGGRR) at 24 bits,
    // raw pixel values at 16 and 32 bits. Missing values count as 0.
    std::vector<std::uint32_t> values;
    // When not empty, replaces the pixel data (for RLE streams or deliberately odd data).
    // Sizes beyond 20000 pixels, or below 1 wide, get four zero bytes of data instead.
    std::vector<std::uint8_t> rawData;
    // When not 0, the data offset written instead of the real one (the data stays in place).
    std::uint32_t dataOffsetOverride = 0;
};

// The file bytes for `fixture`.
std::vector<std::uint8_t> EncodeBmpFixture(const BmpFixture& fixture);

} // namespace lumora::test
