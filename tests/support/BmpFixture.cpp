/*
 * Builds the bytes of a BMP file from a BmpFixture description for tests. It writes the file
 * header, then either a 12-byte core header or a larger one padded or cut to the declared size,
 * then optional masks, the palette, and either generated pixel rows or raw data. All numbers are
 * little-endian. The file size and data offset are left zero at first and patched at offsets 2 and
 * 10 once the length is known.
 */
#include "BmpFixture.h"

#include <cstdlib>

namespace lumora::test {

namespace {

// Only the low 16 bits of v are written.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Overwrites four bytes already in place; used to patch header fields after the rest is written.
void Set32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::vector<std::uint8_t> PixelRows(const BmpFixture& f) {
    // Sizes meant to be refused get a token of data rather than gigabytes.
    if (f.width <= 0 || f.width > 20000 || f.height < -20000 || f.height > 20000)
        return {0, 0, 0, 0};
    const int w = f.width;
    const int h = std::abs(f.height);
    // Rows are padded to a multiple of four bytes: a width of 3 at 24 bits is 72 bits, giving
    // (72+31)/32*4 = 12 bytes.
    const std::size_t stride = (static_cast<std::size_t>(w) * f.bitsPerPixel + 31) / 32 * 4;
    std::vector<std::uint8_t> data(stride * static_cast<std::size_t>(h), 0);
    for (int y = 0; y < h; ++y) {
        // A positive height means the file stores rows bottom-up, so the first row of values goes
        // last; a negative height keeps them top-down.
        const int fileRow = f.height < 0 ? y : h - 1 - y;
        std::uint8_t* row = data.data() + stride * static_cast<std::size_t>(fileRow);
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            // Values are read row by row from the top, and any pixel past their end is 0.
            const std::uint32_t v = i < f.values.size() ? f.values[i] : 0;
            switch (f.bitsPerPixel) {
            case 1:
            case 2:
            case 4: {
                const int perByte = 8 / f.bitsPerPixel;
                // The leftmost pixel takes the high bits: at 4 bits per pixel, x=0 is shifted by 4
                // and x=1 by 0.
                const int shift = 8 - f.bitsPerPixel * (x % perByte + 1);
                row[x / perByte] |=
                    static_cast<std::uint8_t>((v & ((1u << f.bitsPerPixel) - 1)) << shift);
                break;
            }
            case 8:
                row[x] = static_cast<std::uint8_t>(v);
                break;
            case 16:
                row[2 * x] = static_cast<std::uint8_t>(v);
                row[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
                break;
            case 24: // colour 0x00BBGGRR stored as B, G, R
                row[3 * x] = static_cast<std::uint8_t>(v >> 16);
                row[3 * x + 1] = static_cast<std::uint8_t>(v >> 8);
                row[3 * x + 2] = static_cast<std::uint8_t>(v);
                break;
            case 32:
                for (int b = 0; b < 4; ++b)
                    row[4 * x + b] = static_cast<std::uint8_t>(v >> (8 * b));
                break;
            default:
                break;
            }
        }
    }
    return data;
}

} // namespace

std::vector<std::uint8_t> EncodeBmpFixture(const BmpFixture& f) {
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, 0); // file size, set below
    Put32(out, 0);
    Put32(out, 0); // data offset, set below
    Put32(out, f.headerSize);
    // A 12-byte header stores width and height as 16-bit fields.
    if (f.headerSize == 12) {
        Put16(out, static_cast<std::uint32_t>(f.width));
        Put16(out, static_cast<std::uint32_t>(f.height));
        Put16(out, static_cast<std::uint32_t>(f.planes));
        Put16(out, static_cast<std::uint32_t>(f.bitsPerPixel));
    } else {
        // headerStart is where the size field went, so the resize pads the header with zeros, or
        // cuts it, to exactly headerSize bytes, masks included.
        const std::size_t headerStart = out.size() - 4;
        Put32(out, static_cast<std::uint32_t>(f.width));
        Put32(out, static_cast<std::uint32_t>(f.height));
        Put16(out, static_cast<std::uint32_t>(f.planes));
        Put16(out, static_cast<std::uint32_t>(f.bitsPerPixel));
        Put32(out, f.compression);
        Put32(out, 0); // image size
        Put32(out, 2835);
        Put32(out, 2835);
        Put32(out, f.colorsUsed);
        Put32(out, 0);
        for (std::uint32_t m : f.masks)
            Put32(out, m);
        out.resize(headerStart + f.headerSize, 0);
    }
    // With compression 6, four masks are written after the header; otherwise three.
    if (f.masksAfterHeader)
        for (int i = 0; i < (f.compression == 6 ? 4 : 3); ++i)
            Put32(out, f.masks[static_cast<std::size_t>(i)]);
    // Each palette entry is stored as B, G, R, plus a zero byte unless the header is the 12-byte
    // kind.
    for (Color c : f.palette) {
        out.push_back(static_cast<std::uint8_t>(c >> 16));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
        out.push_back(static_cast<std::uint8_t>(c));
        if (f.headerSize != 12)
            out.push_back(0);
    }
    // The data offset is where the pixels start, unless an override sets it.
    Set32(out, 10,
          f.dataOffsetOverride != 0 ? f.dataOffsetOverride
                                    : static_cast<std::uint32_t>(out.size()));
    // Raw data, when given, replaces the generated rows.
    const std::vector<std::uint8_t> data = f.rawData.empty() ? PixelRows(f) : f.rawData;
    out.insert(out.end(), data.begin(), data.end());
    Set32(out, 2, static_cast<std::uint32_t>(out.size()));
    return out;
}

} // namespace lumora::test
