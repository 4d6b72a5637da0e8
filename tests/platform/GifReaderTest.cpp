/*
 * Builds GIF files in memory from a test::GifFixture description, decodes them with DecodeGif, and
 * compares the pixels, the comment text or the error text with what the fixture implies. The cases
 * cover both format versions, global and local colour tables, interlacing, and LZW streams that
 * grow to full code width. They also cover how images combine into the first frame, truncated or
 * surplus data, comment collection, and a table of malformed inputs. The pixel tests use ASSERT
 * inside ExpectPixels, so they stop at the first wrong pixel.
 */
#include "GifReader.h"
#include "GifFixture.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using test::GifFixture;
using test::GifImage;

// The fourth colour is (9,9,9) rather than black, so it cannot be confused with the 0 the decoder
// gives for missing colours.
const std::vector<Color> kFour = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(9, 9, 9)};

DecodedImage Decode(const GifFixture& f) {
    return DecodeGif(test::EncodeGifFixture(f));
}

// A single image that covers the whole screen and uses kFour as its global table.
GifFixture OneImage(int width, int height, std::vector<std::uint8_t> indices) {
    GifFixture f;
    f.screenWidth = width;
    f.screenHeight = height;
    f.globalTable = kFour;
    GifImage image;
    image.width = width;
    image.height = height;
    image.indices = std::move(indices);
    f.images.push_back(image);
    return f;
}

// Indices that repeat little, so the code table fills up and the code width grows to 12.
std::vector<std::uint8_t> Noise(std::size_t count, int colors) {
    std::vector<std::uint8_t> indices(count);
    std::uint32_t state = 12345;
    for (auto& i : indices) {
        // A fixed-seed linear congruential generator, so the noise is the same on every run. The
        // upper bits are taken with >> 16 because the low bits of such a generator repeat with
        // short periods.
        state = state * 1103515245u + 12345u;
        i = static_cast<std::uint8_t>((state >> 16) % static_cast<std::uint32_t>(colors));
    }
    return indices;
}

// Pixel i is read in row-major order. For example, with a width of 7, i = 15 gives x = 1 and y =
// 2.
void ExpectPixels(const DecodedImage& image, const std::vector<Color>& table,
                  const std::vector<std::uint8_t>& indices) {
    ASSERT_TRUE(image.Ok()) << image.error;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const int x = static_cast<int>(i) % image.bitmap.Width();
        const int y = static_cast<int>(i) / image.bitmap.Width();
        ASSERT_EQ(image.bitmap.Pixel(x, y), table[indices[i]]) << x << "," << y;
    }
}

TEST(GifReader, DecodesBothVersionsLocalTablesAndInterlacing) {
    const std::vector<std::uint8_t> indices = Noise(7 * 11, 4);
    GifFixture f = OneImage(7, 11, indices);
    ExpectPixels(Decode(f), kFour, indices);
    f.gif87a = true;
    ExpectPixels(Decode(f), kFour, indices);
    f.images[0].interlaced = true; // 11 rows touch all four passes
    ExpectPixels(Decode(f), kFour, indices);

    const std::vector<Color> local = {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9), RGB(10, 11, 12)};
    f.images[0].localTable = local;
    ExpectPixels(Decode(f), local, indices);
    // With the global table removed, the local table alone must still colour the image.
    f.globalTable.clear();
    ExpectPixels(Decode(f), local, indices);
}

TEST(GifReader, LzwHandlesCodeGrowthAFullTableAndRepeats) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> indices;
        int colors;
        int minCodeSize;
        bool clearWhenFull;
    };
    std::vector<Color> table;
    for (int i = 0; i < 256; ++i)
        table.push_back(RGB(i, 255 - i, i / 2));
    // The last three cases vary the starting code width around two colours. Size 8 is more than
    // the colours need, size 1 is the smallest, and size 11 starts at width 12, the largest a code
    // can have.
    const Case cases[] = {
        {"table refilled after clear codes", Noise(300 * 200, 256), 256, 8, true},
        {"full table kept without a clear", Noise(300 * 200, 256), 256, 8, false},
        {"few colours, long strings", Noise(300 * 200, 3), 4, 2, false},
        {"one colour repeated (code defined by its own use)",
         std::vector<std::uint8_t>(300 * 16, 1), 2, 2, true},
        {"code size larger than the table needs", Noise(64, 2), 2, 8, true},
        {"minimum code size 1", Noise(64, 2), 2, 1, true},
        {"minimum code size 11", Noise(64, 2), 2, 11, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The large cases become 300 pixels wide, for example 300 x 16 for the single colour. The
        // 64-pixel cases become 8 x 8.
        const int width = c.indices.size() >= 300 ? 300 : 8;
        const int height = static_cast<int>(c.indices.size()) / width;
        GifFixture f = OneImage(width, height, c.indices);
        f.globalTable.assign(table.begin(), table.begin() + c.colors);
        f.images[0].minCodeSize = c.minCodeSize;
        f.images[0].clearWhenFull = c.clearWhenFull;
        ExpectPixels(Decode(f), f.globalTable, c.indices);
    }
}

// The image starts at (2,1) and is 3 wide on a 4-wide screen, so its third pixel falls off the
// screen. Its second pixel uses the transparent index 0 and leaves the background showing at
// (3,1).
TEST(GifReader, BackgroundShowsWhereTheImageLeavesTheScreen) {
    GifFixture f;
    f.screenWidth = 4;
    f.screenHeight = 3;
    f.globalTable = kFour;
    f.background = 2;
    GifImage image;
    image.left = 2;
    image.top = 1;
    image.width = 3; // reaches one column past the screen
    image.height = 1;
    image.transparent = 0;
    image.indices = {1, 0, 3};
    f.images.push_back(image);
    DecodedImage decoded = Decode(f);
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    const Color bg = kFour[2];
    const Color expected[3][4] = {{bg, bg, bg, bg}, {bg, bg, kFour[1], bg}, {bg, bg, bg, bg}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(decoded.bitmap.Pixel(x, y), expected[y][x]) << x << "," << y;

    // A background index outside the global table gives black.
    f.background = 200;
    decoded = Decode(f);
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    // Both the pixel outside the image and the transparent pixel show the black that replaces the
    // invalid background index.
    EXPECT_EQ(decoded.bitmap.Pixel(0, 0), 0);
    EXPECT_EQ(decoded.bitmap.Pixel(3, 1), 0) << "transparent pixel";

    // A screen with a zero side takes the size the image reaches.
    f.screenWidth = 0;
    decoded = Decode(f);
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    EXPECT_EQ(decoded.bitmap.Width(), 5);
    EXPECT_EQ(decoded.bitmap.Height(), 2);
    EXPECT_EQ(decoded.bitmap.Pixel(4, 1), kFour[3]);
}

TEST(GifReader, TheFirstFrameEndsWithTheFirstControlledImage) {
    // Two tiles without control extensions, the second with its own colour table, are drawn
    // under the third image, whose control extension ends the frame; the fourth is the next
    // frame.
    GifFixture f = OneImage(4, 2, {});
    f.images[0].width = 2;
    f.images[0].height = 1;
    f.images[0].indices = {0, 1};
    GifImage tile;
    tile.left = 2;
    tile.width = 2;
    tile.localTable = {RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3), RGB(4, 4, 4)};
    tile.indices = {3, 2};
    f.images.push_back(tile);
    GifImage controlled;
    controlled.top = 1;
    controlled.width = 4;
    controlled.transparent = 0;
    controlled.indices = {0, 2, 0, 3};
    f.images.push_back(controlled);
    GifImage nextFrame = controlled;
    nextFrame.top = 0;
    nextFrame.indices = {1, 1, 1, 1};
    f.images.push_back(nextFrame);
    f.background = 1;
    DecodedImage image = Decode(f);
    ASSERT_TRUE(image.Ok()) << image.error;
    // Row 0 comes from the two tiles, the second coloured by its own table through indices 3 and
    // 2. In row 1, the transparent zeros of the controlled image show the background kFour[1]. The
    // fourth image, which would turn row 0 to kFour[1], is not drawn.
    const Color expected[2][4] = {{kFour[0], kFour[1], RGB(4, 4, 4), RGB(3, 3, 3)},
                                  {kFour[1], kFour[2], kFour[1], kFour[3]}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(image.bitmap.Pixel(x, y), expected[y][x]) << x << "," << y;

    // A later image that cannot be read ends the frame with what is drawn so far.
    f.images.erase(f.images.begin() + 2, f.images.end());
    // Dropping the last four bytes cuts into the end of the second tile's data. The first tile
    // still shows, and the empty second row keeps the background.
    std::vector<std::uint8_t> bytes = test::EncodeGifFixture(f);
    bytes.resize(bytes.size() - 4);
    image = DecodeGif(bytes);
    ASSERT_TRUE(image.Ok()) << image.error;
    EXPECT_EQ(image.bitmap.Pixel(1, 0), kFour[1]);
    EXPECT_EQ(image.bitmap.Pixel(0, 1), kFour[1]) << "background";
}

TEST(GifReader, EarlyEndsAndExtraPixelsAreTolerated) {
    const std::vector<std::uint8_t> indices = Noise(40 * 10, 4);
    GifFixture f = OneImage(40, 10, indices);
    // The data stops half way, without its end code: the rest stays background (colour 0).
    std::vector<std::uint8_t> lzw = test::LzwEncode(indices, 2);
    lzw.resize(lzw.size() / 2);
    f.images[0].rawData = lzw;
    DecodedImage image = Decode(f);
    ASSERT_TRUE(image.Ok()) << image.error;
    EXPECT_EQ(image.bitmap.Pixel(0, 0), kFour[indices[0]]);
    EXPECT_EQ(image.bitmap.Pixel(39, 9), kFour[0]);

    // More pixels than the image holds: the surplus is dropped.
    std::vector<std::uint8_t> longer = indices;
    // The encoded stream carries 100 extra pixels of index 3, which must not wrap into the image
    // or cause an error.
    longer.insert(longer.end(), 100, 3);
    f.images[0].rawData = test::LzwEncode(longer, 2);
    ExpectPixels(Decode(f), kFour, indices);
}

TEST(GifReader, CommentsOfTheFirstFrameAreKept) {
    struct Case {
        const char* name;
        std::vector<std::string> leading, beforeFirst, beforeSecond, trailing;
        bool twoImages;
        std::string expected;
    };
    const std::string cellMap = "11:0:9:18:27:36:45:54:63:72:81:90:94";
    // GIF sub-blocks hold at most 255 bytes, so 700 bytes need three of them.
    const std::string longText(700, 'x'); // spans three sub-blocks
    // Comments within the first frame are joined with CRLF. A comment before the second image
    // belongs to that image and is not reported. Trailing comments count only when no later frame
    // has taken over.
    const Case cases[] = {
        {"a cell map before the image", {cellMap}, {}, {}, {}, false, cellMap},
        {"several comments joined as lines",
         {"11:0:9"},
         {"18:27"},
         {},
         {},
         false,
         "11:0:9\r\n18:27"},
        {"sub-blocks joined", {longText}, {}, {}, {}, false, longText},
        {"bytes kept as stored",
         {std::string("a\0b\r\n", 5)},
         {},
         {},
         {},
         false,
         std::string("a\0b\r\n", 5)},
        {"after the only image", {}, {}, {}, {cellMap}, false, cellMap},
        {"after the first image, belonging to the second", {}, {}, {"second"}, {}, true, ""},
        {"the first frame's wins over later ones",
         {"first"},
         {},
         {"second"},
         {"last"},
         true,
         "first"},
        {"none", {}, {}, {}, {}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GifFixture f = OneImage(1, 1, {0});
        f.leadingComments = c.leading;
        f.images[0].commentsBefore = c.beforeFirst;
        f.images[0].transparent = 1; // a graphic control extension between comment and image
        if (c.twoImages) {
            GifImage second = f.images[0];
            second.commentsBefore = c.beforeSecond;
            f.images.push_back(second);
        }
        f.trailingComments = c.trailing;
        const DecodedImage image = Decode(f);
        ASSERT_TRUE(image.Ok()) << image.error;
        EXPECT_EQ(image.comment, c.expected);
    }
}

// Each case first changes the fixture and then patches the encoded bytes. The decode must fail,
// give an error text containing the reason, and return an empty bitmap.
TEST(GifReader, MalformedFilesAreRefusedCleanly) {
    struct Case {
        const char* name;
        const char* reason; // a part of the error text
        void (*change)(GifFixture&);
        void (*patch)(std::vector<std::uint8_t>&);
    };
    auto none = [](GifFixture&) {};
    auto keep = [](std::vector<std::uint8_t>&) {};
    // Offsets below: header 13 bytes, global table of 4 entries 12 bytes, image descriptor at 25.
    const Case cases[] = {
        {"wrong signature", "signature", none, [](std::vector<std::uint8_t>& b) { b[0] = 'J'; }},
        {"unknown version", "signature", none, [](std::vector<std::uint8_t>& b) { b[4] = '8'; }},
        {"header cut short", "too short", none, [](std::vector<std::uint8_t>& b) { b.resize(10); }},
        {"global table cut short", "global colour table", none,
         [](std::vector<std::uint8_t>& b) { b.resize(20); }},
        {"no image before the trailer", "no image", [](GifFixture& f) { f.images.clear(); }, keep},
        {"file ends before any image", "before the first image",
         [](GifFixture& f) {
             f.images.clear();
             f.trailer = false;
         },
         keep},
        {"descriptor cut short", "image descriptor", none,
         [](std::vector<std::uint8_t>& b) { b.resize(30); }},
        {"data cut short", "image data", none,
         [](std::vector<std::uint8_t>& b) { b.resize(b.size() - 3); }},
        {"comment cut short", "extension", [](GifFixture& f) { f.leadingComments = {"abc"}; },
         [](std::vector<std::uint8_t>& b) { b.resize(29); }},
        {"unknown block", "unknown GIF block", none,
         [](std::vector<std::uint8_t>& b) { b[25] = 0x2B; }},
        {"minimum code size 0", "code size 0", [](GifFixture& f) { f.images[0].minCodeSize = 0; },
         [](std::vector<std::uint8_t>& b) { b[35] = 0; }},
        {"minimum code size 12", "code size 12",
         [](GifFixture& f) {
             f.images[0].minCodeSize = 12;
             f.images[0].rawData = {0};
         },
         keep},
        {"code not in the table", "not in the table",
         [](GifFixture& f) { f.images[0].rawData = {0x3C}; }, keep},
        {"index outside the colour table", "outside the colour table",
         [](GifFixture& f) {
             // The table has two entries, but the pixel uses index 3.
             f.globalTable = {1, 2};
             f.images[0].minCodeSize = 2;
             f.images[0].indices = {3};
         },
         keep},
        {"no colour table", "no colour table", [](GifFixture& f) { f.globalTable.clear(); }, keep},
        {"screen over the side limit", "too large", [](GifFixture& f) { f.screenWidth = 16385; },
         keep},
        {"screen over the bytes limit", "too large",
         [](GifFixture& f) {
             f.screenWidth = 4097;
             f.screenHeight = 4096;
         },
         keep},
        {"image over the side limit", "too large",
         [](GifFixture& f) {
             f.images[0].width = 20000;
             f.images[0].rawData = {0};
         },
         keep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GifFixture f = OneImage(2, 2, {0, 1, 2, 3});
        c.change(f);
        std::vector<std::uint8_t> bytes = test::EncodeGifFixture(f);
        c.patch(bytes);
        const DecodedImage image = DecodeGif(bytes);
        EXPECT_FALSE(image.Ok());
        EXPECT_NE(image.error.find(c.reason), std::string::npos) << image.error;
        EXPECT_TRUE(image.bitmap.Empty());
    }
    // An empty input must be refused, not read.
    EXPECT_FALSE(DecodeGif({}).Ok());
}

} // namespace
} // namespace lumora
