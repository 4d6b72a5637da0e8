/*
 * Reads and writes icon files. DecodeIco checks the file header and the first directory entry,
 * then the image's info header. From these it computes where the palette, colour rows and
 * transparency mask lie, and checks them against the image bytes before any pixel is read.
 * Bottom-up rows are unpacked into a top-down Bitmap plus an opacity plane, taken from 32-bit
 * alpha bytes or else from the mask. EncodeIco writes the reverse: one 32-bit image carrying both
 * alpha bytes and a mask.
 */
#include "IcoCodec.h"

#include "LittleEndian.h"

#include <algorithm>

namespace lumora {
namespace {

// Sizes of the file header, of one directory entry and of the image's info header.
constexpr std::size_t kDirHeaderBytes = 6;
constexpr std::size_t kDirEntryBytes = 16;
constexpr std::size_t kInfoHeaderBytes = 40;
// Directory counts above this are refused as bad directories.
constexpr int kMaxDirEntries = 256;

// Writes values little-endian, low byte first.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

DecodedIcon Fail(const char* why) {
    // The image stays empty and the error text is set, so Ok() is false.
    return DecodedIcon{{}, why};
}

// Bytes per row of a bottom-up DIB of `width` pixels at `bits` per pixel (rows are padded to
// 32 bits). Sides are at most kMaxIconSide, so this cannot overflow.
std::size_t RowBytes(int width, int bits) {
    // Examples: 16 pixels at 4 bits give 8 bytes, 16 pixels at 1 bit give 4, and 13 pixels at 24
    // bits give (312 + 31) / 32 * 4 = 40.
    return ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32) * 4;
}

// Pixels and palette entries are stored blue, green, red.
Color BgrToColor(std::uint8_t b, std::uint8_t g, std::uint8_t r) {
    return RGB(r, g, b);
}

} // namespace

DecodedIcon DecodeIco(std::span<const std::uint8_t> bytes) {
    // The size limit is checked before anything else is read.
    if (bytes.size() > kMaxIconFileBytes) {
        return Fail("icon file too large");
    }
    if (bytes.size() < kDirHeaderBytes + kDirEntryBytes) {
        return Fail("icon file truncated");
    }
    // The reserved word must be 0 and the type 1; a cursor file (type 2) is refused here.
    if (ReadU16(bytes, 0) != 0 || ReadU16(bytes, 2) != 1) {
        return Fail("not an icon file");
    }
    const std::uint32_t entries = ReadU16(bytes, 4);
    if (entries == 0 || entries > kMaxDirEntries) {
        return Fail("bad icon directory");
    }
    // The whole directory must fit, even though only its first entry is used.
    if (bytes.size() < kDirHeaderBytes + kDirEntryBytes * entries) {
        return Fail("icon directory truncated");
    }
    const std::size_t entry = kDirHeaderBytes;
    const std::uint32_t dataSize = ReadU32(bytes, entry + 8);
    const std::uint32_t dataOffset = ReadU32(bytes, entry + 12);
    // Compares the size with the bytes left after the offset instead of adding the two, so a huge
    // offset or size cannot wrap around.
    if (dataOffset > bytes.size() || dataSize > bytes.size() - dataOffset) {
        return Fail("icon image outside the file");
    }
    const std::span<const std::uint8_t> dib = bytes.subspan(dataOffset, dataSize);
    // The first four bytes of a PNG signature.
    if (dib.size() >= 4 && dib[0] == 0x89 && dib[1] == 'P' && dib[2] == 'N' && dib[3] == 'G') {
        return Fail("PNG icon images are not supported");
    }
    if (dib.size() < kInfoHeaderBytes) {
        return Fail("icon image header truncated");
    }
    const std::uint32_t headerSize = ReadU32(dib, 0);
    const std::int32_t width = ReadI32(dib, 4);
    // The height field covers the colour rows and the mask together, so it must be even, e.g. 64
    // for a 32 x 32 icon.
    const std::int32_t doubleHeight = ReadI32(dib, 8);
    const std::uint32_t planes = ReadU16(dib, 12);
    const int bits = static_cast<int>(ReadU16(dib, 14));
    const std::uint32_t compression = ReadU32(dib, 16);
    const std::uint32_t colorsUsed = ReadU32(dib, 32);
    // A header longer than 40 bytes is accepted, and the palette starts right after it, whatever
    // its length.
    if (headerSize < kInfoHeaderBytes || headerSize > dib.size()) {
        return Fail("bad icon image header");
    }
    if (width <= 0 || width > kMaxIconSide || doubleHeight <= 0 || doubleHeight % 2 != 0 ||
        doubleHeight / 2 > kMaxIconSide) {
        return Fail("bad icon size");
    }
    if (planes != 1 || compression != 0) {
        return Fail("unsupported icon image encoding");
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) {
        return Fail("unsupported icon colour depth");
    }
    const int height = doubleHeight / 2;

    std::size_t paletteSize = 0;
    if (bits <= 8) {
        const std::size_t maxColors = std::size_t{1} << bits;
        if (colorsUsed > maxColors) {
            return Fail("bad icon palette size");
        }
        // A count of 0 means the full 2^bits palette; only depths of 8 bits or fewer have a
        // palette.
        paletteSize = colorsUsed == 0 ? maxColors : colorsUsed;
    }
    const std::size_t paletteAt = headerSize;
    // Example: a 32 x 32 4-bit image with a 40-byte header has 16 palette entries at 40 to 103,
    // colour rows of 16 bytes from 104, and the mask at 616 with 4-byte rows, ending at 744.
    const std::size_t colorAt = paletteAt + paletteSize * 4;
    const std::size_t colorRow = RowBytes(width, bits);
    const std::size_t maskAt = colorAt + colorRow * static_cast<std::size_t>(height);
    const std::size_t maskRow = RowBytes(width, 1);
    const std::size_t end = maskAt + maskRow * static_cast<std::size_t>(height);
    // A 32-bit image may come without its mask; its alpha bytes then say everything.
    const bool hasMask = end <= dib.size();
    // All colour reads lie below maskAt and all palette reads below colorAt. So maskAt within the
    // image bounds every read, and the mask must fit as well unless the image is 32-bit.
    if (maskAt > dib.size() || (!hasMask && bits != 32)) {
        return Fail("icon image data truncated");
    }

    DecodedIcon out;
    out.icon.image = Bitmap(width, height);
    // Opacity starts fully opaque and is overwritten below by alpha bytes or the mask.
    out.icon.alpha.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 255);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        // File rows run bottom-up, so image row y comes from file row height - 1 - y.
        const std::size_t row = colorAt + colorRow * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            Color c = 0;
            if (bits >= 24) {
                // Each pixel takes 3 bytes at 24 bits and 4 at 32, and the fourth byte is alpha.
                const std::size_t p = row + static_cast<std::size_t>(x) * (bits / 8);
                c = BgrToColor(dib[p], dib[p + 1], dib[p + 2]);
                if (bits == 32) {
                    const std::uint8_t a = dib[p + 3];
                    // An all-zero alpha channel is treated as having no alpha.
                    anyAlpha = anyAlpha || a != 0;
                    out.icon.alpha[static_cast<std::size_t>(y) * width + x] = a;
                }
            } else {
                // Indexes are packed with the leftmost pixel in the high bits. E.g. at 4 bits, x =
                // 3 gives bit 12: byte 1, shift 0, the low nibble.
                const std::size_t bitPos = static_cast<std::size_t>(x) * bits;
                const std::uint8_t byte = dib[row + bitPos / 8];
                const int shift = 8 - bits - static_cast<int>(bitPos % 8);
                const std::size_t index = (byte >> shift) & ((1u << bits) - 1);
                // An index past the palette leaves the pixel at colour value 0.
                if (index < paletteSize) {
                    const std::size_t q = paletteAt + index * 4;
                    c = BgrToColor(dib[q], dib[q + 1], dib[q + 2]);
                }
            }
            out.icon.image.SetPixel(x, y, c);
        }
    }
    // Alpha bytes that are present win, and the mask is not read.
    if (bits == 32 && anyAlpha) {
        return out;
    }
    if (!hasMask) {
        // A 32-bit image with neither alpha nor mask is fully opaque.
        std::fill(out.icon.alpha.begin(), out.icon.alpha.end(), std::uint8_t{255});
        return out;
    }
    for (int y = 0; y < height; ++y) {
        const std::size_t row = maskAt + maskRow * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            // One bit per pixel, most significant bit first; a set bit makes the pixel
            // transparent.
            const bool transparent =
                (dib[row + static_cast<std::size_t>(x) / 8] >> (7 - x % 8)) & 1;
            out.icon.alpha[static_cast<std::size_t>(y) * width + x] = transparent ? 0 : 255;
        }
    }
    return out;
}

std::vector<std::uint8_t> EncodeIco(const IconImage& icon) {
    const int width = icon.image.Width();
    const int height = icon.image.Height();
    // The alpha plane must have exactly one byte per pixel, or nothing is written.
    if (icon.Empty() || width > kMaxIconSide || height > kMaxIconSide ||
        icon.alpha.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return {};
    }
    const std::size_t colorRow = RowBytes(width, 32);
    const std::size_t maskRow = RowBytes(width, 1);
    // Example: 16 x 16 gives 40 + (64 + 4) * 16 = 1128 bytes.
    const std::size_t dibSize = kInfoHeaderBytes + (colorRow + maskRow) * height;

    std::vector<std::uint8_t> out;
    out.reserve(kDirHeaderBytes + kDirEntryBytes + dibSize);
    PutU16(out, 0); // reserved
    PutU16(out, 1); // icon
    PutU16(out, 1); // one image
    // The directory stores each side in one byte, so a side of 256 is written as 0.
    out.push_back(static_cast<std::uint8_t>(width == kMaxIconSide ? 0 : width));
    out.push_back(static_cast<std::uint8_t>(height == kMaxIconSide ? 0 : height));
    out.push_back(0); // no palette
    out.push_back(0); // reserved
    PutU16(out, 1);   // planes
    PutU16(out, 32);  // bits per pixel
    PutU32(out, static_cast<std::uint32_t>(dibSize));
    // The image data follows the one-entry directory at offset 22.
    PutU32(out, static_cast<std::uint32_t>(kDirHeaderBytes + kDirEntryBytes));

    PutU32(out, kInfoHeaderBytes);
    PutU32(out, static_cast<std::uint32_t>(width));
    // The height is doubled because it covers the colour rows and the mask.
    PutU32(out, static_cast<std::uint32_t>(height * 2));
    PutU16(out, 1);
    PutU16(out, 32);
    PutU32(out, 0); // uncompressed
    // The image byte count, followed by zero resolution and colour count fields.
    PutU32(out, static_cast<std::uint32_t>((colorRow + maskRow) * height));
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);

    // Rows are written bottom-up as blue, green, red, alpha.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const auto c = static_cast<std::uint32_t>(icon.image.Pixel(x, y));
            out.push_back(static_cast<std::uint8_t>(c >> 16)); // blue
            out.push_back(static_cast<std::uint8_t>(c >> 8));  // green
            out.push_back(static_cast<std::uint8_t>(c));       // red
            out.push_back(icon.alpha[static_cast<std::size_t>(y) * width + x]);
        }
    }
    for (int y = height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskRow, 0);
        for (int x = 0; x < width; ++x) {
            // Opacity 127 is marked transparent in the mask and 128 opaque.
            if (icon.alpha[static_cast<std::size_t>(y) * width + x] < 128) {
                // Bits are set most significant first, the order DecodeIco reads them in.
                row[static_cast<std::size_t>(x) / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace lumora
