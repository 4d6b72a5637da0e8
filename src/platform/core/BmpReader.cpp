#include "BmpReader.h"

#include "LittleEndian.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>

namespace lumora {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;

enum Compression : std::uint32_t {
    kBiRgb = 0,
    kBiRle8 = 1,
    kBiRle4 = 2,
    kBiBitfields = 3,
    kBiJpeg = 4,
    kBiPng = 5,
    kBiAlphaBitfields = 6,
};

// One colour channel of a 16 or 32-bit pixel: where its bits are and how to scale them.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint64_t max = 0; // the largest raw value; 0 for an absent channel

    std::uint32_t Scale(std::uint32_t pixel) const {
        if (max == 0)
            return 0;
        const std::uint64_t v = (pixel & mask) >> shift;
        return static_cast<std::uint32_t>((2 * v * 255 + max) / (2 * max));
    }
};

// Everything the pixel decoders need to know, read from the headers.
struct BmpLayout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    std::uint32_t compression = kBiRgb;
    std::array<Color, 256> palette{}; // entries the file lacks stay black
    Channel red, green, blue;
    std::size_t pixelOffset = 0;
};

bool MakeChannel(std::uint32_t mask, int bitsPerPixel, Channel& channel) {
    channel = {};
    if (mask == 0)
        return true;
    if (bitsPerPixel < 32 && (mask >> bitsPerPixel) != 0)
        return false;
    const int shift = std::countr_zero(mask);
    const std::uint64_t bits = static_cast<std::uint64_t>(mask) >> shift;
    if ((bits & (bits + 1)) != 0) // not one run of set bits
        return false;
    channel = {mask, shift, bits};
    return true;
}

// Reads the file and info headers, the masks and the palette. Returns "" or the reason the
// file is refused.
std::string ReadLayout(std::span<const std::uint8_t> bytes, BmpLayout& layout) {
    const std::size_t size = bytes.size();
    if (size < kFileHeaderSize + 4)
        return "file too short for a bitmap header";
    if (bytes[0] != 'B' || bytes[1] != 'M')
        return "not a Windows bitmap (no BM signature)";
    const std::uint32_t dataOffset = ReadU32(bytes, 10);
    const std::uint32_t headerSize = ReadU32(bytes, 14);
    const bool core = headerSize == kCoreHeaderSize;
    const bool windows = headerSize == 40 || headerSize == 52 || headerSize == 56 ||
                         headerSize == 108 || headerSize == 124;
    const bool os2v2 = !windows && headerSize >= 16 && headerSize <= 64;
    if (!core && !windows && !os2v2)
        return "unknown bitmap header size " + std::to_string(headerSize);
    if (kFileHeaderSize + headerSize > size)
        return "file ends inside the bitmap header";

    std::int64_t width = 0, height = 0;
    std::uint32_t planes = 0, clrUsed = 0;
    if (core) {
        width = ReadU16(bytes, 18);
        height = ReadU16(bytes, 20);
        planes = ReadU16(bytes, 22);
        layout.bitsPerPixel = ReadU16(bytes, 24);
    } else {
        width = ReadI32(bytes, 18);
        height = ReadI32(bytes, 22);
        planes = ReadU16(bytes, 26);
        layout.bitsPerPixel = ReadU16(bytes, 28);
        layout.compression = headerSize >= 20 ? ReadU32(bytes, 30) : kBiRgb;
        clrUsed = headerSize >= 36 ? ReadU32(bytes, 46) : 0;
    }
    if (planes != 1)
        return "bitmap planes must be 1, not " + std::to_string(planes);
    if (width < 1)
        return "bitmap width must be positive";
    if (height == 0)
        return "bitmap height is 0";
    layout.topDown = height < 0;
    if (height < 0)
        height = -height;
    if (!ImageSizeAllowed(width, height))
        return "bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels is too large";
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);

    const int bpp = layout.bitsPerPixel;
    const std::uint32_t compression = layout.compression;
    if (os2v2 && compression == 3)
        return "Huffman-compressed OS/2 bitmaps are not supported";
    if (os2v2 && compression == 4)
        return "RLE24-compressed OS/2 bitmaps are not supported";
    if (compression == kBiJpeg || compression == kBiPng)
        return "bitmaps holding JPEG or PNG data are not supported";
    const bool bitfields = compression == kBiBitfields || compression == kBiAlphaBitfields;
    if (compression == kBiRgb) {
        if (bpp != 1 && bpp != 2 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
            return "unsupported bit depth " + std::to_string(bpp);
    } else if (compression == kBiRle8 || compression == kBiRle4) {
        if (bpp != (compression == kBiRle8 ? 8 : 4))
            return "RLE compression does not fit bit depth " + std::to_string(bpp);
        if (layout.topDown)
            return "RLE bitmaps cannot be stored top-down";
    } else if (bitfields) {
        if (bpp != 16 && bpp != 32)
            return "bit-field masks need 16 or 32 bits per pixel, not " + std::to_string(bpp);
    } else {
        return "unknown compression " + std::to_string(compression);
    }

    // Masks sit at offset 54 both when the header holds them (52 bytes and more) and when they
    // follow a 40-byte header; in the latter case the palette starts after them.
    std::size_t paletteStart = kFileHeaderSize + headerSize;
    std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (bpp == 32) {
        masks[0] = 0xFF0000;
        masks[1] = 0x00FF00;
        masks[2] = 0x0000FF;
    }
    if (bitfields) {
        if (headerSize == 40)
            paletteStart += compression == kBiAlphaBitfields ? 16 : 12;
        if (54 + 12 > size)
            return "file ends inside the bit-field masks";
        for (int i = 0; i < 3; ++i)
            masks[i] = ReadU32(bytes, 54 + 4 * static_cast<std::size_t>(i));
    }
    if (bpp == 16 || bpp == 32) {
        if (!MakeChannel(masks[0], bpp, layout.red) || !MakeChannel(masks[1], bpp, layout.green) ||
            !MakeChannel(masks[2], bpp, layout.blue))
            return "bit-field mask is not one run of bits inside the pixel";
    }

    std::size_t paletteEnd = paletteStart;
    if (bpp <= 8) {
        const std::size_t entrySize = core ? 3 : 4;
        const std::size_t maxColors = std::size_t{1} << bpp;
        std::size_t count = clrUsed == 0 || clrUsed > maxColors ? maxColors : clrUsed;
        // A data offset inside the palette marks where a short palette ends.
        if (dataOffset > paletteStart && dataOffset < paletteStart + count * entrySize)
            count = (dataOffset - paletteStart) / entrySize;
        if (paletteStart + count * entrySize > size)
            return "file ends inside the palette";
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t at = paletteStart + i * entrySize;
            layout.palette[i] = RGB(bytes[at + 2], bytes[at + 1], bytes[at]);
        }
        paletteEnd = paletteStart + count * entrySize;
    }
    // A data offset of 0 or one pointing into the headers cannot be meant; the pixels then
    // follow the palette.
    layout.pixelOffset = dataOffset >= paletteStart ? dataOffset : paletteEnd;
    if (layout.pixelOffset >= size)
        return "file holds no pixel data";
    return {};
}

// The bytes of uncompressed pixel data: every row padded to 4 bytes, except that the last
// row may lack its padding.
std::uint64_t UncompressedSize(const BmpLayout& layout) {
    const std::uint64_t rowBits =
        static_cast<std::uint64_t>(layout.width) * static_cast<std::uint64_t>(layout.bitsPerPixel);
    const std::uint64_t stride = (rowBits + 31) / 32 * 4;
    return stride * static_cast<std::uint64_t>(layout.height - 1) + (rowBits + 7) / 8;
}

void DecodeRow(const std::uint8_t* src, const BmpLayout& layout, std::uint32_t* dst) {
    const int w = layout.width;
    switch (layout.bitsPerPixel) {
    case 1:
    case 2:
    case 4: {
        const int bpp = layout.bitsPerPixel;
        const int perByte = 8 / bpp;
        const int valueMask = (1 << bpp) - 1;
        for (int x = 0; x < w; ++x) {
            const int shift = 8 - bpp * (x % perByte + 1);
            dst[x] =
                static_cast<std::uint32_t>(layout.palette[(src[x / perByte] >> shift) & valueMask]);
        }
        break;
    }
    case 8:
        for (int x = 0; x < w; ++x)
            dst[x] = static_cast<std::uint32_t>(layout.palette[src[x]]);
        break;
    case 24:
        for (int x = 0; x < w; ++x, src += 3)
            dst[x] = static_cast<std::uint32_t>(RGB(src[2], src[1], src[0]));
        break;
    default: { // 16 and 32 bits, through the channel masks
        const int step = layout.bitsPerPixel / 8;
        for (int x = 0; x < w; ++x, src += step) {
            std::uint32_t p = src[0] | (src[1] << 8);
            if (step == 4)
                p |= (static_cast<std::uint32_t>(src[2]) << 16) |
                     (static_cast<std::uint32_t>(src[3]) << 24);
            dst[x] =
                layout.red.Scale(p) | (layout.green.Scale(p) << 8) | (layout.blue.Scale(p) << 16);
        }
        break;
    }
    }
}

// Uncompressed rows of any depth; the caller has checked that the data is all there.
void DecodeRows(std::span<const std::uint8_t> bytes, const BmpLayout& layout, Bitmap& out) {
    const std::size_t w = static_cast<std::size_t>(layout.width);
    const std::size_t stride = (w * static_cast<std::size_t>(layout.bitsPerPixel) + 31) / 32 * 4;
    for (int row = 0; row < layout.height; ++row) {
        const int y = layout.topDown ? row : layout.height - 1 - row;
        DecodeRow(bytes.data() + layout.pixelOffset + stride * static_cast<std::size_t>(row),
                  layout, out.Pixels().data() + static_cast<std::size_t>(y) * w);
    }
}

// RLE8 and RLE4. Rows count from the bottom; pixels the codes skip stay black, and pixels
// that fall outside the picture are dropped.
std::string DecodeRle(std::span<const std::uint8_t> bytes, const BmpLayout& layout, Bitmap& out) {
    const bool rle4 = layout.compression == kBiRle4;
    const std::int64_t w = layout.width, h = layout.height;
    std::uint32_t* pixels = out.Pixels().data();
    std::int64_t x = 0, y = 0;
    auto put = [&](std::uint8_t index) {
        if (x < w && y < h)
            pixels[(h - 1 - y) * w + x] = static_cast<std::uint32_t>(layout.palette[index]);
        ++x;
    };
    std::size_t pos = layout.pixelOffset;
    const std::size_t end = bytes.size();
    while (y < h) {
        if (pos + 2 > end)
            return "RLE data ends before the end-of-bitmap code";
        const std::uint8_t count = bytes[pos], value = bytes[pos + 1];
        pos += 2;
        if (count > 0) { // encoded run
            for (int i = 0; i < count && x < w; ++i)
                put(rle4 ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
        } else if (value == 0) { // end of line
            x = 0;
            ++y;
        } else if (value == 1) { // end of bitmap
            return {};
        } else if (value == 2) { // delta
            if (pos + 2 > end)
                return "RLE data ends inside a delta code";
            x += bytes[pos];
            y += bytes[pos + 1];
            pos += 2;
        } else { // absolute run of `value` pixels, padded to a 16-bit boundary
            const std::size_t dataBytes = rle4 ? (value + 1u) / 2u : value;
            if (pos + dataBytes > end)
                return "RLE data ends inside an absolute run";
            for (int i = 0; i < value && x < w; ++i) {
                const std::uint8_t b = bytes[pos + (rle4 ? i / 2 : i)];
                put(rle4 ? (i % 2 == 0 ? b >> 4 : b & 0x0F) : b);
            }
            pos += (dataBytes + 1) & ~std::size_t{1};
        }
    }
    // Every row is done; a missing end-of-bitmap code loses nothing.
    return {};
}

} // namespace

DecodedImage DecodeBmp(std::span<const std::uint8_t> bytes) {
    BmpLayout layout;
    if (std::string error = ReadLayout(bytes, layout); !error.empty())
        return ImageError(std::move(error));
    const bool rle = layout.compression == kBiRle8 || layout.compression == kBiRle4;
    // Check that the data is all there before allocating the picture.
    if (!rle && layout.pixelOffset + UncompressedSize(layout) > bytes.size())
        return ImageError("file ends inside the pixel data");
    DecodedImage result;
    result.bitmap = Bitmap(layout.width, layout.height, 0);
    if (rle) {
        if (std::string error = DecodeRle(bytes, layout, result.bitmap); !error.empty())
            return ImageError(std::move(error));
    } else {
        DecodeRows(bytes, layout, result.bitmap);
    }
    return result;
}

} // namespace lumora
