/*
 * Builds a PNG file without a compression library: RawRows lays the bitmap out as RGB rows that
 * each start with filter byte 0, StoredZlib wraps those rows in a zlib stream of stored deflate
 * blocks ending in its Adler-32, and PutChunk frames each chunk with its big-endian length and a
 * CRC-32. EncodePng writes the signature and then the IHDR, IDAT and IEND chunks in that order.
 */
#include "PngWriter.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace lumora {
namespace {

// Builds the table at compile time: for each byte value, eight shift-and-xor steps with the
// reflected CRC-32 polynomial, so Crc32 needs one lookup per byte instead of eight steps.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

// The CRC-32 that PNG chunks carry: start at all ones, take the low byte first, invert at the end;
// for example, empty input gives 0.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        c = kCrcTable[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// The length counts the data alone, and the CRC covers the type and the data but not the length,
// which is why `start` is taken after the length is written; IEND gets length 0 and a CRC over its
// four type bytes.
void PutChunk(std::vector<std::uint8_t>& out, std::string_view type,
              const std::vector<std::uint8_t>& data) {
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, Crc32(out.data() + start, out.size() - start));
}

// The rows, each after its filter byte (0: none).
std::vector<std::uint8_t> RawRows(const Bitmap& bitmap) {
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(bitmap.Height()) *
                (1 + static_cast<std::size_t>(bitmap.Width()) * 3));
    const std::vector<std::uint32_t>& pixels = bitmap.Pixels();
    std::size_t at = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
        raw.push_back(0);
        for (int x = 0; x < bitmap.Width(); ++x, ++at) {
            // The low byte goes out first as red, then green, then blue, the order of PNG's RGB
            // samples.
            const std::uint32_t c = pixels[at]; // 0x00BBGGRR
            raw.push_back(static_cast<std::uint8_t>(c));
            raw.push_back(static_cast<std::uint8_t>(c >> 8));
            raw.push_back(static_cast<std::uint8_t>(c >> 16));
        }
    }
    return raw;
}

// A zlib stream of stored deflate blocks around `raw`.
std::vector<std::uint8_t> StoredZlib(const std::vector<std::uint8_t>& raw) {
    // The largest length that a stored block's 16-bit LEN field can hold.
    constexpr std::size_t kBlock = 65535;
    std::vector<std::uint8_t> out;
    // Five header bytes per block, plus two zlib header bytes and four Adler-32 bytes; the extra
    // room covers the rounding in the division.
    out.reserve(raw.size() + raw.size() / kBlock * 5 + 16);
    out.push_back(0x78); // deflate, 32 KB window
    out.push_back(0x01); // no preset dictionary, fastest; (0x78 << 8 | 0x01) % 31 == 0
    std::size_t at = 0;
    // A do-while, so even empty input still gets one final block, and a zlib stream always needs
    // at least one.
    do {
        const std::size_t length = std::min(kBlock, raw.size() - at);
        const bool last = at + length == raw.size();
        // BFINAL is set only on the last block, and BTYPE 00 marks it stored; then come LEN
        // little-endian and NLEN, its ones' complement. For example, 70000 raw bytes become blocks
        // of 65535 and 4465.
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(length));
        out.push_back(static_cast<std::uint8_t>(length >> 8));
        out.push_back(static_cast<std::uint8_t>(~length));
        out.push_back(static_cast<std::uint8_t>(~length >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    } while (at < raw.size());
    // Adler-32 of the uncompressed data.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(out, (b << 16) | a);
    return out;
}

} // namespace

// An empty bitmap returns before any byte is written. IHDR holds width, height, bit depth 8,
// colour type 2, and zero for compression, filter and interlace.
std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap) {
    if (bitmap.Empty())
        return {};
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBig32(header, static_cast<std::uint32_t>(bitmap.Width()));
    PutBig32(header, static_cast<std::uint32_t>(bitmap.Height()));
    header.insert(header.end(),
                  {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, filters per row, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredZlib(RawRows(bitmap)));
    PutChunk(png, "IEND", {});
    return png;
}

} // namespace lumora
