/*
 * Builds GIF file bytes from a GifFixture for the reader's tests. EncodeGifFixture writes the
 * header, the screen descriptor and an optional global table. For each image it then writes its
 * comments, an optional graphic control extension, the image descriptor, an optional local table
 * and the LZW data. Pixel data passes through StoredOrder, which sizes and reorders the indices,
 * then LzwEncode, whose BitWriter packs the codes, and last PutSubBlocks. Header fields are copied
 * from the fixture as given, without checks.
 */
#include "GifFixture.h"

#include <algorithm>
#include <unordered_map>

namespace lumora::test {

namespace {

// Writes codes of varying width, least significant bit first.
class BitWriter {
public:
    // Bits fill each byte from bit 0 upward, and a new zero byte starts whenever the count reaches
    // a multiple of 8: a 3-bit code 5 followed by a 3-bit code 2 gives the single byte 0x15.
    void Write(int code, int bits) {
        for (int b = 0; b < bits; ++b) {
            if (bitCount_ % 8 == 0)
                bytes_.push_back(0);
            if ((code >> b) & 1)
                bytes_.back() |= static_cast<std::uint8_t>(1 << (bitCount_ % 8));
            ++bitCount_;
        }
    }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
    int bitCount_ = 0;
};

void Put16(std::vector<std::uint8_t>& out, int v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The size field (n for 2^(n+1) entries) of a table, and the table padded to that size.
int TableBits(const std::vector<Color>& table) {
    // Finds the smallest n with 2^(n+1) at or above the size: 3 colours give 1 (4 entries), 16
    // give 3, and an empty table gives 0.
    int bits = 0;
    while ((2u << bits) < table.size())
        ++bits;
    return bits;
}

void PutTable(std::vector<std::uint8_t>& out, const std::vector<Color>& table) {
    // Entries past the table's end are written as colour 0, and each colour goes out as its low
    // three bytes, low byte first.
    const std::size_t entries = 2u << TableBits(table);
    for (std::size_t i = 0; i < entries; ++i) {
        const Color c = i < table.size() ? table[i] : 0;
        out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
        out.push_back(static_cast<std::uint8_t>(c >> 16));
    }
}

void PutSubBlocks(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& data) {
    // 600 bytes become blocks of 255, 255 and 90 bytes; empty data gives only the zero terminator.
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - at);
        out.push_back(static_cast<std::uint8_t>(n));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    out.push_back(0);
}

void PutComment(std::vector<std::uint8_t>& out, const std::string& text) {
    out.push_back(0x21);
    out.push_back(0xFE);
    PutSubBlocks(out, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::uint8_t> StoredOrder(const GifImage& image) {
    // The picture always has width×height indices: short input is padded with 0 and extra indices
    // are dropped.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(image.width) * image.height, 0);
    for (std::size_t i = 0; i < pixels.size() && i < image.indices.size(); ++i)
        pixels[i] = image.indices[i];
    if (!image.interlaced)
        return pixels;
    std::vector<std::uint8_t> stored;
    stored.reserve(pixels.size());
    // Height 5 stores rows 0, 4, 2, 1, 3.
    const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < image.height; y += step[pass])
            stored.insert(stored.end(),
                          pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width,
                          pixels.begin() + static_cast<std::ptrdiff_t>(y + 1) * image.width);
    return stored;
}

} // namespace

std::vector<std::uint8_t> LzwEncode(const std::vector<std::uint8_t>& indices, int minCodeSize,
                                    bool clearWhenFull) {
    // With minCodeSize 2, the clear code is 4, the end code is 5 and the first table entry is 6;
    // codes start 3 bits wide.
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    BitWriter bits;
    std::unordered_map<int, int> table; // (prefix code << 8 | index) -> code
    int encoderNext = 0;
    // The reader adds its table entries one code later than the writer; the code width
    // follows the reader's table.
    int readerNext = 0, codeSize = 0;
    bool firstAfterClear = true;
    auto reset = [&] {
        table.clear();
        encoderNext = readerNext = clearCode + 2;
        codeSize = minCodeSize + 1;
        firstAfterClear = true;
    };
    // Counts the entry the reader adds on reading this code (none for the first code after a
    // clear, none past 4096); once the reader's next code reaches 2^codeSize, later codes get one
    // more bit, up to 12.
    auto emit = [&](int code) {
        bits.Write(code, codeSize);
        if (!firstAfterClear && readerNext < 4096)
            ++readerNext;
        firstAfterClear = false;
        if (readerNext >= (1 << codeSize) && codeSize < 12)
            ++codeSize;
    };
    reset();
    bits.Write(clearCode, codeSize);
    int prefix = -1;
    for (std::uint8_t index : indices) {
        if (prefix < 0) {
            prefix = index;
            continue;
        }
        const int key = (prefix << 8) | index;
        // While prefix plus index is already in the table, the string grows and nothing is
        // written.
        if (auto found = table.find(key); found != table.end()) {
            prefix = found->second;
            continue;
        }
        emit(prefix);
        // At 4096 codes no entry is added; without clearWhenFull the encoder goes on matching
        // against the full table.
        if (encoderNext < 4096)
            table[key] = encoderNext++;
        prefix = index;
        // The clear code goes out at the width reached so far, before reset drops back to
        // minCodeSize+1 bits.
        if (encoderNext == 4096 && clearWhenFull) {
            bits.Write(clearCode, codeSize);
            reset();
        }
    }
    // Empty input writes only the clear and end codes.
    if (prefix >= 0)
        emit(prefix);
    bits.Write(endCode, codeSize);
    return bits.Take();
}

std::vector<std::uint8_t> EncodeGifFixture(const GifFixture& f) {
    std::vector<std::uint8_t> out;
    for (char c : std::string(f.gif87a ? "GIF87a" : "GIF89a"))
        out.push_back(static_cast<std::uint8_t>(c));
    Put16(out, f.screenWidth);
    Put16(out, f.screenHeight);
    const bool global = !f.globalTable.empty();
    // 0x70 sets the colour resolution field to its maximum; the low bits hold the size field, 0
    // when there is no global table.
    out.push_back(static_cast<std::uint8_t>((global ? 0x80 : 0) | 0x70 |
                                            (global ? TableBits(f.globalTable) : 0)));
    out.push_back(static_cast<std::uint8_t>(f.background));
    out.push_back(0);
    if (global)
        PutTable(out, f.globalTable);
    for (const std::string& c : f.leadingComments)
        PutComment(out, c);
    for (const GifImage& image : f.images) {
        for (const std::string& c : image.commentsBefore)
            PutComment(out, c);
        if (image.transparent >= 0) {
            // Block size 4, flags 1 (transparent index valid), zero delay, the index, then the
            // block terminator.
            out.insert(out.end(),
                       {0x21, 0xF9, 4, 1, 0, 0, static_cast<std::uint8_t>(image.transparent), 0});
        }
        out.push_back(0x2C);
        Put16(out, image.left);
        Put16(out, image.top);
        Put16(out, image.width);
        Put16(out, image.height);
        const bool local = !image.localTable.empty();
        out.push_back(static_cast<std::uint8_t>((local ? 0x80 : 0) | (image.interlaced ? 0x40 : 0) |
                                                (local ? TableBits(image.localTable) : 0)));
        if (local)
            PutTable(out, image.localTable);
        const std::vector<Color>& table = local ? image.localTable : f.globalTable;
        // One more than the table's size field, at least 2: 16 colours give 4, while 2 colours or
        // no table at all give 2.
        const int minCodeSize =
            image.minCodeSize != 0 ? image.minCodeSize : std::max(2, TableBits(table) + 1);
        out.push_back(static_cast<std::uint8_t>(minCodeSize));
        PutSubBlocks(out, image.rawData.empty()
                              ? LzwEncode(StoredOrder(image), minCodeSize, image.clearWhenFull)
                              : image.rawData);
    }
    for (const std::string& c : f.trailingComments)
        PutComment(out, c);
    if (f.trailer)
        out.push_back(0x3B);
    return out;
}

} // namespace lumora::test
