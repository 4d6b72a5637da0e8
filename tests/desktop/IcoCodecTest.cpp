/*
 * Checks the icon codec from both sides: DecodeIco against a hand-built 16-colour icon file,
 * EncodeIco by sending gradient images through DecodeIco and back, and both against input they
 * must refuse. DecodeIco returns a DecodedIcon whose Ok() and error report the outcome and whose
 * icon holds a Bitmap plus one alpha byte per pixel. EncodeIco returns an empty vector when it
 * cannot encode. The malformed-file and byte-flip tests start from SixteenColourIcon, so their
 * overwrite offsets refer to its layout.
 */
#include "IcoCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lumora {
namespace {

// Writes the low 16 bits little-endian, low byte first, as icon and bitmap headers store them; the
// casts drop any higher bits of v.
void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Little-endian 32-bit write: Put32(b, 744) appends E8 02 00 00.
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A 32 x 32 icon with 16 colours, laid out as icon resources of that kind are (766 bytes):
// pixel (x, y) has palette index (x + y) % 16, palette entry i is RGB(i * 16, 255 - i, i), and
// the mask marks the left column transparent.
std::vector<std::uint8_t> SixteenColourIcon() {
    std::vector<std::uint8_t> b;
    // Icon directory: reserved word 0, type 1 for an icon (the "cursor type" case writes 2 here),
    // then a count of one image.
    Put16(b, 0);
    Put16(b, 1);
    Put16(b, 1);
    // Directory entry: width 32, height 32, 16 colours and a reserved byte, then 1 plane and 4
    // bits per pixel.
    b.insert(b.end(), {32, 32, 16, 0});
    Put16(b, 1);
    Put16(b, 4);
    // The image takes 744 bytes: a 40-byte header, 16 * 4 palette bytes, 32 rows * 16 pixel bytes
    // and 32 rows * 4 mask bytes. It starts at 22 = 6 directory bytes + 16 entry bytes, and 22 +
    // 744 gives the 766-byte total.
    Put32(b, 744);
    Put32(b, 22);
    // Bitmap header from offset 22: size 40, width 32 and height 64. The doubled height covers
    // both the colour rows and the mask rows, which the "odd double height" case relies on.
    Put32(b, 40);
    Put32(b, 32);
    Put32(b, 64);
    // One plane and 4 bits per pixel, then six zero fields: compression, image size, two
    // resolutions, colours used (0, so the palette has all 16 entries) and colours important.
    Put16(b, 1);
    Put16(b, 4);
    for (int i = 0; i < 6; ++i) {
        Put32(b, 0);
    }
    for (int i = 0; i < 16; ++i) {
        // Palette entries are stored blue, green, red, unused, so entry i reads back as RGB(i *
        // 16, 255 - i, i).
        b.insert(b.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                           static_cast<std::uint8_t>(i * 16), 0});
    }
    // Rows go bottom-up, so the first row written is y = 31. Each byte holds two pixels with the
    // left one in the high nibble; for example, byte 0 of row 0 is (0 << 4) | 1.
    for (int row = 31; row >= 0; --row) {
        for (int x = 0; x < 32; x += 2) {
            b.push_back(static_cast<std::uint8_t>((((x + row) % 16) << 4) | ((x + 1 + row) % 16)));
        }
    }
    // AND mask at 4 bytes per 32-pixel row: 0x80 sets only the leftmost bit, so x = 0 is
    // transparent in every row and the row order makes no difference.
    for (int row = 0; row < 32; ++row) {
        b.insert(b.end(), {0x80, 0, 0, 0});
    }
    return b;
}

// Alpha rises from 0 at x = 0 towards 255; for w = 32, x = 16 gets 16 * 255 / 32 = 127.
IconImage Gradient(int w, int h) {
    IconImage img{Bitmap(w, h), std::vector<std::uint8_t>(static_cast<std::size_t>(w * h))};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            img.image.SetPixel(x, y, RGB(x * 7, y * 5, (x ^ y) & 0xFF));
            img.alpha[static_cast<std::size_t>(y * w + x)] = static_cast<std::uint8_t>(x * 255 / w);
        }
    }
    return img;
}

TEST(IcoCodec, ReadsSixteenColourIconWithItsMask) {
    const std::vector<std::uint8_t> file = SixteenColourIcon();
    ASSERT_EQ(file.size(), 766u);
    const DecodedIcon d = DecodeIco(file);
    ASSERT_TRUE(d.Ok()) << d.error;
    ASSERT_EQ(d.icon.image.Width(), 32);
    ASSERT_EQ(d.icon.image.Height(), 32);
    // Samples cover both ends of the transparent left column and points inside it; (5, 3) has
    // index 8, so it must read RGB(128, 247, 8) with alpha 255.
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {5, 3}, {31, 31}, {0, 31}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        const int i = (x + y) % 16;
        EXPECT_EQ(d.icon.image.Pixel(x, y), RGB(i * 16, 255 - i, i));
        EXPECT_EQ(d.icon.alpha[static_cast<std::size_t>(y * 32 + x)], x == 0 ? 0 : 255);
    }
}

TEST(IcoCodec, EncodedImagesReadBackExactly) {
    // Sizes include a single pixel, an odd 33 x 7 image and 256 x 256, while the refusal test
    // below shows that 257 is one too wide.
    for (const auto& [w, h] : {std::pair{32, 32}, {1, 1}, {33, 7}, {256, 256}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const IconImage img = Gradient(w, h);
        const std::vector<std::uint8_t> file = EncodeIco(img);
        ASSERT_FALSE(file.empty());
        const DecodedIcon d = DecodeIco(file);
        ASSERT_TRUE(d.Ok()) << d.error;
        EXPECT_EQ(d.icon.image, img.image);
        // The leftmost column has alpha 0 everywhere; the rest carries the alpha bytes.
        EXPECT_EQ(d.icon.alpha, img.alpha);
    }
}

TEST(IcoCodec, FullyTransparentImageKeepsItsMask) {
    // Every alpha byte is set to 0 so the whole image is transparent, and the decoded alpha must
    // still come back all zero.
    IconImage img = Gradient(8, 8);
    std::fill(img.alpha.begin(), img.alpha.end(), std::uint8_t{0});
    const DecodedIcon d = DecodeIco(EncodeIco(img));
    ASSERT_TRUE(d.Ok()) << d.error;
    EXPECT_EQ(d.icon.alpha, img.alpha);
}

TEST(IcoCodec, RefusesWhatItCannotEncode) {
    // EncodeIco returns no bytes for an empty IconImage, an alpha vector one byte short of width *
    // height, or a 257-pixel width.
    EXPECT_TRUE(EncodeIco({}).empty());
    IconImage wrongAlpha = Gradient(4, 4);
    wrongAlpha.alpha.pop_back();
    EXPECT_TRUE(EncodeIco(wrongAlpha).empty());
    EXPECT_TRUE(EncodeIco(Gradient(257, 1)).empty());
}

TEST(IcoCodec, RejectsMalformedFiles) {
    const std::vector<std::uint8_t> good = SixteenColourIcon();
    struct Case {
        const char* name;
        std::size_t at;
        std::vector<std::uint8_t> bytes;
    };
    // Each case overwrites bytes of the good file at an offset.
    const Case cases[] = {
        {"cursor type", 2, {2, 0}},
        {"no images", 4, {0, 0}},
        {"image offset outside", 18, {0xFF, 0xFF, 0, 0}},
        {"image size outside", 14, {0xFF, 0xFF, 0xFF, 0x7F}},
        {"png image", 22, {0x89, 'P', 'N', 'G'}},
        {"header size too big", 22, {0xFF, 0xFF, 0, 0}},
        {"zero width", 26, {0, 0, 0, 0}},
        {"negative width", 26, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"width above 256", 26, {1, 1, 0, 0}},
        {"odd double height", 30, {63, 0, 0, 0}},
        {"height above 256", 30, {2, 2, 0, 0}},
        {"two planes", 34, {2, 0}},
        {"3 bits per pixel", 36, {3, 0}},
        {"compressed", 38, {2, 0, 0, 0}},
        {"palette too big", 54, {17, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case copies the good file and overwrites c.bytes.size() bytes from offset c.at.
        // Offsets from 22 up fall in the bitmap header: 26 is its width and 54 its colours-used
        // count.
        std::vector<std::uint8_t> bad = good;
        std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + static_cast<std::ptrdiff_t>(c.at));
        const DecodedIcon d = DecodeIco(bad);
        EXPECT_FALSE(d.Ok());
        // A failed decode must also leave the icon empty rather than partly filled.
        EXPECT_TRUE(d.icon.Empty());
    }
    // An empty input and an input one byte above kMaxIconFileBytes must fail too.
    EXPECT_FALSE(DecodeIco({}).Ok());
    EXPECT_FALSE(DecodeIco(std::vector<std::uint8_t>(kMaxIconFileBytes + 1, 0)).Ok());
}

TEST(IcoCodec, TruncationsAndByteFlipsFailCleanly) {
    const std::vector<std::uint8_t> good = SixteenColourIcon();
    // Every proper prefix, from 0 bytes up to 765, must fail.
    for (std::size_t n = 0; n < good.size(); ++n) {
        const DecodedIcon d = DecodeIco(std::span(good).first(n));
        ASSERT_FALSE(d.Ok()) << "truncated to " << n;
    }
    // 62 = 22 directory bytes + 40 bitmap header bytes.
    for (std::size_t i = 0; i < 62; ++i) { // every byte of the headers
        for (std::uint8_t v : {std::uint8_t{0}, std::uint8_t{0x7F}, std::uint8_t{0xFF}}) {
            std::vector<std::uint8_t> bad = good;
            bad[i] = v;
            const DecodedIcon d = DecodeIco(bad);
            // A changed header byte may still leave a readable file; the result must then stay in
            // bounds, no wider than kMaxIconSide and with one alpha byte per pixel.
            if (d.Ok()) {
                EXPECT_LE(d.icon.image.Width(), kMaxIconSide);
                EXPECT_EQ(d.icon.alpha.size(),
                          static_cast<std::size_t>(d.icon.image.Width() * d.icon.image.Height()));
            }
        }
    }
}

} // namespace
} // namespace lumora
