#include "PngWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lumora {
namespace {

std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// The exact file, built with another zlib and CRC implementation: both platforms must write
// these bytes.
TEST(PngWriter, WritesTheExpectedBytesForASmallPicture) {
    Bitmap bitmap(2, 2);
    bitmap.SetPixel(0, 0, RGB(0x12, 0x34, 0x56));
    bitmap.SetPixel(1, 0, RGB(0xFF, 0x00, 0x80));
    bitmap.SetPixel(0, 1, RGB(0, 0, 0));
    bitmap.SetPixel(1, 1, RGB(1, 2, 3));
    EXPECT_EQ(EncodePng(bitmap),
              FromHex("89504e470d0a1a0a0000000d4948445200000002000000020802000000fdd49a73000000"
                      "19494441547801010e00f1ff00123456ff008000000000010203151a0222b51dd64a0000"
                      "000049454e44ae426082"));
}

TEST(PngWriter, EmptyPictureGivesNoFile) {
    EXPECT_TRUE(EncodePng(Bitmap()).empty());
    EXPECT_TRUE(EncodePng(Bitmap(0, 5)).empty());
}

// Image data longer than one stored block (65535 bytes) is split into several, the last one
// marked final; the sizes and their complements must agree for every block.
TEST(PngWriter, LongImageDataSpansSeveralStoredBlocks) {
    const Bitmap bitmap(300, 100, RGB(9, 8, 7)); // 100 * (1 + 900) = 90100 bytes of rows
    const std::vector<std::uint8_t> png = EncodePng(bitmap);
    // Signature (8), IHDR (25), IDAT length and type (8), zlib header (2).
    std::size_t at = 8 + 25 + 8 + 2;
    std::size_t total = 0;
    bool final = false;
    int blocks = 0;
    while (!final) {
        ASSERT_LT(at + 5, png.size());
        final = png[at] == 1;
        const unsigned length = png[at + 1] | (png[at + 2] << 8);
        const unsigned complement = png[at + 3] | (png[at + 4] << 8);
        EXPECT_EQ(length ^ 0xFFFFu, complement);
        at += 5 + length;
        total += length;
        ++blocks;
    }
    EXPECT_EQ(blocks, 2);
    EXPECT_EQ(total, 90100u);
    // Adler-32 (4), IDAT CRC (4), IEND (12).
    EXPECT_EQ(at + 4 + 4 + 12, png.size());
}

} // namespace
} // namespace lumora
