/*
 * Tests DecodeBmp on byte streams built by test::EncodeBmpFixture from a BmpFixture, sometimes
 * patched by hand afterwards. The tests cover every accepted bit depth and header size, both row
 * orders, bit-field masks, short palettes, the data offset, missing padding, the size limits,
 * refusal of malformed files, and RLE8 and RLE4 streams. Each result is a DecodedImage: Ok()
 * reports success, and on failure error must hold a reason while bitmap stays empty.
 */
#include "BmpReader.h"
#include "BmpFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace lumora {
namespace {

using test::BmpFixture;

DecodedImage Decode(const BmpFixture& f) {
    return DecodeBmp(test::EncodeBmpFixture(f));
}

// A 5 x 3 picture whose pixel values differ, for a given number of palette entries.
std::vector<std::uint32_t> Ramp(int count, int modulo) {
    std::vector<std::uint32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(static_cast<std::uint32_t>((i * 7 + 3) % modulo));
    return values;
}

// The green channel, 255 - i, differs for each of up to 256 entries, so reading the wrong index
// changes the colour.
std::vector<Color> Palette(int n) {
    std::vector<Color> palette;
    for (int i = 0; i < n; ++i)
        palette.push_back(RGB(i * 3 + 1, 255 - i, i * 5 % 256));
    return palette;
}

TEST(BmpReader, EveryDepthAndRowOrderGivesThePixelsWritten) {
    struct Case {
        int bpp;
        std::uint32_t headerSize;
        bool topDown;
    };
    // The header sizes are 12 (OS/2 core), 16 (short OS/2 2.x), 40, 108 and 124. A negative height
    // marks top-down rows.
    const Case cases[] = {{1, 40, false},  {2, 40, false},  {4, 40, true},   {8, 40, false},
                          {8, 12, false},  {8, 16, false},  {8, 108, true},  {8, 124, false},
                          {4, 12, false},  {24, 40, false}, {24, 40, true},  {24, 12, false},
                          {16, 40, false}, {32, 40, true},  {32, 124, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("bpp " + std::to_string(c.bpp) + ", header " + std::to_string(c.headerSize) +
                     (c.topDown ? ", top-down" : ""));
        BmpFixture f;
        f.width = 5;
        // In either row order, pixel i must come out at column i % 5 and row i / 5.
        f.height = c.topDown ? -3 : 3;
        f.bitsPerPixel = c.bpp;
        f.headerSize = c.headerSize;
        std::vector<Color> expected;
        if (c.bpp <= 8) {
            f.palette = Palette(1 << c.bpp);
            f.values = Ramp(15, 1 << c.bpp);
            for (std::uint32_t v : f.values)
                expected.push_back(f.palette[v]);
        } else if (c.bpp == 24) {
            for (int i = 0; i < 15; ++i) {
                f.values.push_back(static_cast<std::uint32_t>(RGB(i * 17, 250 - i, i * 3)));
                expected.push_back(RGB(i * 17, 250 - i, i * 3));
            }
        } else if (c.bpp == 16) { // default 5-5-5
            for (int i = 0; i < 15; ++i) {
                const int r = i * 2, g = 31 - i, b = i;
                // In the 5-5-5 packing, red takes bits 10 to 14, green bits 5 to 9 and blue bits 0
                // to 4. Samples scale to 8 bits with rounding: red 2 gives (510 + 15) / 31 = 16,
                // and 31 gives 255.
                f.values.push_back(static_cast<std::uint32_t>((r << 10) | (g << 5) | b));
                expected.push_back(
                    RGB((r * 255 + 15) / 31, (g * 255 + 15) / 31, (b * 255 + 15) / 31));
            }
        } else { // default 8-8-8, the top byte unused
            for (int i = 0; i < 15; ++i) {
                // The 0xAB in the top byte must not reach any channel.
                f.values.push_back(0xAB000000u |
                                   static_cast<std::uint32_t>((i * 9) << 16 | (200 - i) << 8 | i));
                expected.push_back(RGB(i * 9, 200 - i, i));
            }
        }
        const DecodedImage image = Decode(f);
        ASSERT_TRUE(image.Ok()) << image.error;
        ASSERT_EQ(image.bitmap.Width(), 5);
        ASSERT_EQ(image.bitmap.Height(), 3);
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ(image.bitmap.Pixel(i % 5, i / 5), expected[static_cast<std::size_t>(i)])
                << "pixel " << i;
    }
}

TEST(BmpReader, BitFieldChannelsAreFoundAndScaledWithRounding) {
    struct Case {
        const char* name;
        int bpp;
        std::uint32_t headerSize;
        std::uint32_t compression;
        std::array<std::uint32_t, 4> masks;
        std::uint32_t value;
        Color expected;
    };
    // Worked example for 0x0821 with 5-6-5 masks: each channel holds 1. Red scales to (255 + 15) /
    // 31 = 8, green to (255 + 31) / 63 = 4 and blue to 8. A mask of 0 gives 0. Compression 6 is
    // read like compression 3, with alpha dropped. Without compression 3 or 6, the V5 masks are
    // ignored and the default 8-8-8 layout applies.
    const Case cases[] = {
        {"5-6-5 white is pure white",
         16,
         40,
         3,
         {0xF800, 0x07E0, 0x001F, 0},
         0xFFFF,
         RGB(255, 255, 255)},
        {"5-6-5 lowest steps round", 16, 40, 3, {0xF800, 0x07E0, 0x001F, 0}, 0x0821, RGB(8, 4, 8)},
        {"one-bit channel", 16, 40, 3, {0x8000, 0x0001, 0x0002, 0}, 0x8002, RGB(255, 0, 255)},
        {"empty mask reads 0", 16, 40, 3, {0xFF00, 0x00FF, 0, 0}, 0x80FF, RGB(128, 255, 0)},
        {"masks in a V4 header",
         32,
         108,
         3,
         {0xFF, 0xFF00, 0xFF0000, 0},
         0x00332211,
         RGB(0x11, 0x22, 0x33)},
        {"masks in a 52-byte header",
         32,
         52,
         3,
         {0xFF, 0xFF00, 0xFF0000, 0},
         0x00030201,
         RGB(1, 2, 3)},
        {"alpha bit fields, alpha ignored",
         32,
         40,
         6,
         {0xFF0000, 0xFF00, 0xFF, 0xFF000000},
         0x00102030,
         RGB(0x10, 0x20, 0x30)},
        {"wide channel scales down",
         32,
         40,
         3,
         {0x3FF00000, 0x000FFC00, 0x000003FF, 0},
         0x3FFFFC00,
         RGB(255, 255, 0)},
        {"V5 masks ignored without bit fields",
         32,
         124,
         0,
         {0xFF, 0xFF00, 0xFF0000, 0},
         0x00102030,
         RGB(0x10, 0x20, 0x30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BmpFixture f;
        f.bitsPerPixel = c.bpp;
        f.headerSize = c.headerSize;
        f.compression = c.compression;
        f.masks = c.masks;
        // A 40-byte header has no room for masks, so the fixture writes them just after it. Larger
        // headers carry the masks inside.
        f.masksAfterHeader = c.headerSize == 40;
        f.values = {c.value};
        const DecodedImage image = Decode(f);
        ASSERT_TRUE(image.Ok()) << image.error;
        EXPECT_EQ(image.bitmap.Pixel(0, 0), c.expected);
    }
}

TEST(BmpReader, ShortPalettesLeaveMissingEntriesBlack) {
    BmpFixture f;
    f.width = 3;
    f.bitsPerPixel = 8;
    f.palette = {RGB(10, 20, 30), RGB(40, 50, 60)};
    // colorsUsed of 2 limits the palette. Index 200 has no entry and must read as black.
    f.colorsUsed = 2;
    f.values = {1, 0, 200};
    DecodedImage image = Decode(f);
    ASSERT_TRUE(image.Ok()) << image.error;
    EXPECT_EQ(image.bitmap.Pixel(0, 0), RGB(40, 50, 60));
    EXPECT_EQ(image.bitmap.Pixel(1, 0), RGB(10, 20, 30));
    EXPECT_EQ(image.bitmap.Pixel(2, 0), 0);

    // An OS/2 core header has no colour count: the data offset ends the palette.
    f.headerSize = 12;
    // The 12-byte header has no colours-used field, so the palette length must come from the data
    // offset.
    f.colorsUsed = 0;
    image = Decode(f);
    ASSERT_TRUE(image.Ok()) << image.error;
    EXPECT_EQ(image.bitmap.Pixel(0, 0), RGB(40, 50, 60));
    EXPECT_EQ(image.bitmap.Pixel(2, 0), 0);
}

TEST(BmpReader, AZeroDataOffsetMeansThePixelsFollowThePalette) {
    BmpFixture f;
    f.bitsPerPixel = 8;
    f.palette = Palette(256);
    f.values = {7};
    std::vector<std::uint8_t> bytes = test::EncodeBmpFixture(f);
    // Bytes 10 to 13 hold the data offset in the 14-byte file header. With the offset zeroed, the
    // pixels must be found right after the palette.
    bytes[10] = bytes[11] = bytes[12] = bytes[13] = 0;
    const DecodedImage image = DecodeBmp(bytes);
    ASSERT_TRUE(image.Ok()) << image.error;
    EXPECT_EQ(image.bitmap.Pixel(0, 0), f.palette[7]);
}

TEST(BmpReader, TheLastRowMayLackItsPaddingButNoMore) {
    BmpFixture f;
    f.width = 1;
    f.height = 2;
    // A 1-pixel 24-bit row takes 3 bytes and is padded to 4. Rows are stored bottom first, so the
    // top row's padding byte comes last.
    f.values = {static_cast<std::uint32_t>(RGB(1, 2, 3)), static_cast<std::uint32_t>(RGB(4, 5, 6))};
    std::vector<std::uint8_t> bytes = test::EncodeBmpFixture(f);
    bytes.pop_back(); // the padding byte of the top row, stored last
    DecodedImage image = DecodeBmp(bytes);
    ASSERT_TRUE(image.Ok()) << image.error;
    EXPECT_EQ(image.bitmap.Pixel(0, 0), RGB(1, 2, 3));
    // A second byte removed cuts into real pixel data, so decoding must fail and leave the bitmap
    // empty.
    bytes.pop_back();
    image = DecodeBmp(bytes);
    EXPECT_FALSE(image.Ok());
    EXPECT_TRUE(image.bitmap.Empty());
}

TEST(BmpReader, SizeLimitsHoldAtTheirEdges) {
    // Each side may be at most 16384 and the area at most 16384 × 1024, which equals 4096 × 4096.
    // 4097 × 4096 is one column over that. Sides that are zero or negative are refused.
    EXPECT_TRUE(ImageSizeAllowed(4096, 4096));
    EXPECT_TRUE(ImageSizeAllowed(16384, 1024));
    EXPECT_TRUE(ImageSizeAllowed(1, 16384));
    EXPECT_FALSE(ImageSizeAllowed(4097, 4096));
    EXPECT_FALSE(ImageSizeAllowed(16384, 1025));
    EXPECT_FALSE(ImageSizeAllowed(16385, 1));
    EXPECT_FALSE(ImageSizeAllowed(0, 5));
    EXPECT_FALSE(ImageSizeAllowed(5, -1));

    // A 16384-pixel row at 1 bit per pixel is 2048 bytes. The widest allowed row must decode, and
    // its last column reads palette entry 0.
    BmpFixture wide;
    wide.width = 16384;
    wide.bitsPerPixel = 1;
    wide.palette = {RGB(9, 9, 9), RGB(200, 0, 0)};
    const DecodedImage image = Decode(wide);
    ASSERT_TRUE(image.Ok()) << image.error;
    EXPECT_EQ(image.bitmap.Width(), 16384);
    EXPECT_EQ(image.bitmap.Pixel(16383, 0), RGB(9, 9, 9));
}

TEST(BmpReader, MalformedFilesAreRefusedCleanly) {
    struct Case {
        const char* name;
        const char* reason; // a part of the error text
        void (*change)(BmpFixture&);
        void (*patch)(std::vector<std::uint8_t>&);
    };
    // These captureless lambdas convert to the function pointers in Case. none leaves the fixture
    // as it is, and keep leaves the bytes as they are.
    auto none = [](BmpFixture&) {};
    auto keep = [](std::vector<std::uint8_t>&) {};
    // Each case either changes the fixture before encoding or patches the bytes after it. The
    // reason must appear inside the error text.
    const Case cases[] = {
        {"wrong signature", "signature", none, [](std::vector<std::uint8_t>& b) { b[0] = 'X'; }},
        {"bitmap array container", "signature", none,
         [](std::vector<std::uint8_t>& b) { b[1] = 'A'; }},
        {"header cut short", "inside the bitmap header", none,
         [](std::vector<std::uint8_t>& b) { b.resize(30); }},
        {"only a file header", "too short", none,
         [](std::vector<std::uint8_t>& b) { b.resize(14); }},
        {"header size 66", "header size 66", [](BmpFixture& f) { f.headerSize = 66; }, keep},
        {"header size 13", "header size 13", none,
         [](std::vector<std::uint8_t>& b) { b[14] = 13; }},
        {"header larger than the file", "inside the bitmap header", none,
         [](std::vector<std::uint8_t>& b) {
             // Byte 14 is the low byte of the header size. A claimed 124-byte header in a 100-byte
             // file must be refused.
             b[14] = 124;
             b.resize(100);
         }},
        {"planes 0", "planes", [](BmpFixture& f) { f.planes = 0; }, keep},
        {"planes 2", "planes", [](BmpFixture& f) { f.planes = 2; }, keep},
        {"width 0", "width", [](BmpFixture& f) { f.width = 0; }, keep},
        {"negative width", "width", [](BmpFixture& f) { f.width = -4; }, keep},
        {"height 0", "height is 0", [](BmpFixture& f) { f.height = 0; }, keep},
        {"lowest height", "too large", [](BmpFixture& f) { f.height = INT32_MIN; }, keep},
        {"width over the side limit", "too large", [](BmpFixture& f) { f.width = 16385; }, keep},
        {"top-down height over the side limit", "too large",
         [](BmpFixture& f) { f.height = -16385; }, keep},
        {"over the pixel bytes limit", "too large",
         [](BmpFixture& f) {
             // 4097 × 4096 is over the pixel limit. The single data byte keeps the file small, so
             // the refusal has to come from the header alone.
             f.width = 4097;
             f.height = 4096;
             f.rawData = {0};
         },
         keep},
        {"3 bits per pixel", "bit depth 3", [](BmpFixture& f) { f.bitsPerPixel = 3; }, keep},
        {"64 bits per pixel", "bit depth 64", [](BmpFixture& f) { f.bitsPerPixel = 64; }, keep},
        {"RLE8 at 4 bits", "does not fit",
         [](BmpFixture& f) {
             // Compression 1 is RLE8, and it does not fit 4-bit pixels.
             f.bitsPerPixel = 4;
             f.compression = 1;
             f.rawData = {0, 1};
         },
         keep},
        {"RLE top-down", "top-down",
         [](BmpFixture& f) {
             // The height of -1 marks top-down rows, which RLE data is refused for.
             f.bitsPerPixel = 8;
             f.height = -1;
             f.compression = 1;
             f.rawData = {0, 1};
         },
         keep},
        {"embedded JPEG", "JPEG", [](BmpFixture& f) { f.compression = 4; }, keep},
        {"embedded PNG", "PNG", [](BmpFixture& f) { f.compression = 5; }, keep},
        {"unknown compression", "compression 7", [](BmpFixture& f) { f.compression = 7; }, keep},
        {"bit fields at 24 bits", "16 or 32",
         [](BmpFixture& f) {
             // Bit fields at the fixture's default depth are refused, and the message names 16 or
             // 32.
             f.compression = 3;
             f.masksAfterHeader = true;
             f.masks = {0xFF0000, 0xFF00, 0xFF, 0};
         },
         keep},
        {"mask with a gap", "one run",
         [](BmpFixture& f) {
             f.bitsPerPixel = 16;
             f.compression = 3;
             f.masksAfterHeader = true;
             // 0xF00F has two separate runs of set bits, so the mask is refused.
             f.masks = {0xF00F, 0x0F0, 0, 0};
         },
         keep},
        {"mask outside 16 bits", "one run",
         [](BmpFixture& f) {
             f.bitsPerPixel = 16;
             f.compression = 3;
             f.masksAfterHeader = true;
             // 0x1F0000 lies above bit 15 and cannot select bits of a 16-bit pixel.
             f.masks = {0x1F0000, 0x3E0, 0x1F, 0};
         },
         keep},
        {"OS/2 Huffman", "Huffman",
         [](BmpFixture& f) {
             // With the 64-byte OS/2 2.x header, compression 3 names Huffman coding and
             // compression 4 names RLE24, and both are refused.
             f.headerSize = 64;
             f.bitsPerPixel = 1;
             f.compression = 3;
         },
         keep},
        {"OS/2 RLE24", "RLE24",
         [](BmpFixture& f) {
             f.headerSize = 64;
             f.compression = 4;
         },
         keep},
        {"data offset past the end", "no pixel data",
         [](BmpFixture& f) { f.dataOffsetOverride = 5000; }, keep},
        {"palette cut short", "palette",
         [](BmpFixture& f) {
             // The file ends at 60 bytes: 14 + 40 bytes of headers plus 6 bytes of palette, which
             // cuts through the second 4-byte entry.
             f.bitsPerPixel = 8;
             f.palette = Palette(2);
         },
         [](std::vector<std::uint8_t>& b) { b.resize(60); }},
        {"masks cut short", "masks",
         [](BmpFixture& f) {
             // At 58 bytes the file stops 4 bytes after the 54 bytes of headers, before the masks
             // are complete.
             f.bitsPerPixel = 16;
             f.compression = 3;
         },
         [](std::vector<std::uint8_t>& b) { b.resize(58); }},
        {"pixel data cut short", "pixel data",
         [](BmpFixture& f) {
             // Removing 13 bytes takes away more than any missing padding is allowed to cover.
             f.width = 4;
             f.height = 4;
         },
         [](std::vector<std::uint8_t>& b) { b.resize(b.size() - 13); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BmpFixture f;
        c.change(f);
        std::vector<std::uint8_t> bytes = test::EncodeBmpFixture(f);
        c.patch(bytes);
        const DecodedImage image = DecodeBmp(bytes);
        EXPECT_FALSE(image.Ok());
        EXPECT_FALSE(image.error.empty());
        EXPECT_TRUE(image.bitmap.Empty());
        EXPECT_NE(image.error.find(c.reason), std::string::npos) << image.error;
    }
    // Empty input is refused as well.
    EXPECT_FALSE(DecodeBmp({}).Ok());
}

// RLE streams below are written bottom row first.
TEST(BmpReader, Rle8RunsAbsoluteRunsAndSkips) {
    BmpFixture f;
    f.width = 4;
    f.height = 3;
    f.bitsPerPixel = 8;
    f.compression = 1;
    f.palette = {RGB(255, 255, 255), RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3)};
    f.rawData = {
        2, 1,             // two pixels of colour 1
        0, 3, 2, 3, 1, 0, // absolute run: 2 3 1, padded to an even length
        0, 0,             // end of line
        0, 2, 1, 1,       // delta: one right, one up (row 2 from the bottom, x 1)
        6, 2,             // a run longer than what is left of the row
        0, 1,             // end of bitmap
    };
    const DecodedImage image = Decode(f);
    ASSERT_TRUE(image.Ok()) << image.error;
    const Color w = RGB(255, 255, 255), k = 0, c1 = RGB(1, 1, 1), c2 = RGB(2, 2, 2),
                c3 = RGB(3, 3, 3);
    // The expected rows are listed top first, although the stream fills the bottom row first.
    const Color expected[3][4] = {
        {k, c2, c2, c2},  // top row: skipped pixel, then the clipped run
        {k, k, k, k},     // middle row: skipped whole, and the run did not wrap into it
        {c1, c1, c2, c3}, // bottom row: the run and the absolute run (its 4th pixel clipped)
    };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(image.bitmap.Pixel(x, y), expected[y][x]) << x << "," << y;
    // Palette entry 0 is white here, so this check shows that skipped pixels get black rather than
    // index 0.
    EXPECT_NE(image.bitmap.Pixel(0, 0), w) << "skipped pixels are black, not colour 0";
}

TEST(BmpReader, Rle4SplitsBytesIntoTwoPixels) {
    BmpFixture f;
    f.width = 8;
    f.height = 1;
    f.bitsPerPixel = 4;
    f.compression = 2;
    f.palette = Palette(16);
    // 5, 0x12 is a run of five pixels alternating between indices 1 and 2. 0, 3 starts an absolute
    // run of three nibbles, 3, 4 and 5, held in 0x34 and 0x50. 0, 1 ends the bitmap.
    f.rawData = {5, 0x12, 0, 3, 0x34, 0x50, 0, 1};
    const DecodedImage image = Decode(f);
    ASSERT_TRUE(image.Ok()) << image.error;
    const int indices[8] = {1, 2, 1, 2, 1, 3, 4, 5};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(image.bitmap.Pixel(x, 0), f.palette[static_cast<std::size_t>(indices[x])]) << x;
}

TEST(BmpReader, RleEndsAreHandled) {
    BmpFixture f;
    f.width = 2;
    f.height = 2;
    f.bitsPerPixel = 8;
    f.compression = 1;
    f.palette = Palette(4);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> data;
        bool ok;
    };
    // The case names describe when a stream is accepted. A delta that moves beyond the top ends
    // decoding successfully, while a stream cut inside a code or a run fails.
    const Case cases[] = {
        {"every row ended, no end-of-bitmap code", {2, 1, 0, 0, 2, 2, 0, 0}, true},
        {"delta past the top ends the picture", {2, 1, 0, 2, 0, 9}, true},
        {"stream stops inside a row", {2, 1, 0, 0, 1, 2}, false},
        {"stream stops inside a delta", {2, 1, 0, 2, 1}, false},
        {"absolute run longer than the data", {0, 8, 1, 2}, false},
        {"nothing but half a code", {2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.rawData = c.data;
        const DecodedImage image = Decode(f);
        EXPECT_EQ(image.Ok(), c.ok) << image.error;
        // A failed decode must leave no partial bitmap, and a successful one must have pixels.
        EXPECT_EQ(image.bitmap.Empty(), !c.ok);
    }
}

} // namespace
} // namespace lumora
