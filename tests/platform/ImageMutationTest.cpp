// A cheap pass over damaged copies of valid files: every byte flipped and every length cut
// short must leave the readers' promises intact, and a cut into what a picture needs must be
// refused.
#include "BmpFixture.h"
#include "BmpReader.h"
#include "GifFixture.h"
#include "GifReader.h"
#include "ImageInvariants.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using test::BmpFixture;
using test::GifFixture;
using test::GifImage;

// One valid encoded file, the reader that decodes it, and the length below which any prefix of it
// must be refused.
struct Fixture {
    const char* name;
    std::vector<std::uint8_t> bytes;
    DecodedImage (*decode)(std::span<const std::uint8_t>);
    std::size_t shortestAccepted; // any shorter prefix must be refused
};

// Sixteen distinct colours; index 1, for example, is RGB(16, 239, 7).
std::vector<Color> Palette16() {
    std::vector<Color> palette;
    for (int i = 0; i < 16; ++i)
        palette.push_back(RGB(i * 16, 255 - i * 16, i * 7));
    return palette;
}

// Builds six BMP fixtures and two GIF fixtures. For each, the smallest length a reader must still
// accept is the full size minus the bytes it may do without.
std::vector<Fixture> Fixtures() {
    std::vector<Fixture> fixtures;
    auto addBmp = [&](const char* name, const BmpFixture& f, std::size_t padding) {
        std::vector<std::uint8_t> bytes = test::EncodeBmpFixture(f);
        // Only the padding after the last row may be cut; every byte before it is needed for the
        // picture.
        const std::size_t shortest = bytes.size() - padding;
        fixtures.push_back({name, std::move(bytes), &DecodeBmp, shortest});
    };
    BmpFixture pal4;
    pal4.width = 5;
    pal4.height = 3;
    pal4.bitsPerPixel = 4;
    pal4.palette = Palette16();
    pal4.values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    addBmp("4-bit", pal4, 1); // rows of 3 bytes padded to 4
    BmpFixture os2 = pal4;
    os2.headerSize = 12;
    os2.bitsPerPixel = 8;
    // The same 5-wide picture at 8 bits per pixel: rows of 5 bytes are padded to 8, which leaves 3
    // spare bytes.
    addBmp("8-bit OS/2", os2, 3);
    BmpFixture rgb16;
    rgb16.width = 3;
    // A negative height stores the rows top-down. Rows of 3 pixels at 2 bytes each make 6 bytes,
    // padded to 8, so 2 bytes may go.
    rgb16.height = -2;
    rgb16.bitsPerPixel = 16;
    rgb16.compression = 3;
    rgb16.masksAfterHeader = true;
    rgb16.masks = {0xF800, 0x07E0, 0x001F, 0};
    rgb16.values = {0xFFFF, 0x0821, 0xF800, 0x07E0, 0x001F, 0};
    addBmp("16-bit top-down bit fields", rgb16, 2);
    BmpFixture rgb32;
    rgb32.width = 2;
    rgb32.height = 2;
    rgb32.bitsPerPixel = 32;
    rgb32.headerSize = 124;
    rgb32.compression = 3;
    rgb32.masks = {0xFF, 0xFF00, 0xFF0000, 0xFF000000};
    rgb32.values = {0x11223344, 0x55667788, 0x99AABBCC, 0xDDEEFF00};
    // Two pixels of 4 bytes make 8-byte rows with no padding, so any cut must be refused.
    addBmp("32-bit V5", rgb32, 0);
    BmpFixture rle8 = pal4;
    rle8.width = 4;
    rle8.bitsPerPixel = 8;
    rle8.compression = 1;
    rle8.rawData = {2, 1, 0, 3, 2, 3, 1, 0, 0, 0, 0, 2, 1, 1, 6, 2, 0, 1};
    // With compression every byte of the stream is needed, so the fixture allows no cut.
    addBmp("RLE8", rle8, 0);
    BmpFixture rle4 = pal4;
    rle4.width = 8;
    rle4.height = 2;
    rle4.compression = 2;
    rle4.rawData = {5, 0x12, 0, 3, 0x34, 0x50, 0, 0, 8, 0x77, 0, 1};
    addBmp("RLE4", rle4, 2); // once every row has ended, the end-of-bitmap code may go

    const std::vector<Color> four = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), 0};
    // Any cut before the end of the first image's data must be refused; later images only end
    // the frame early, and the trailer may go.
    auto addGif = [&](const char* name, const GifFixture& f) {
        // The shortest accepted length is the encoding of the first image alone, without a
        // trailer, so any cut into later images or the trailer must still decode.
        GifFixture firstImageOnly = f;
        firstImageOnly.images.resize(1);
        firstImageOnly.trailer = false;
        const std::size_t shortest = test::EncodeGifFixture(firstImageOnly).size();
        fixtures.push_back({name, test::EncodeGifFixture(f), &DecodeGif, shortest});
    };
    GifFixture gif;
    gif.screenWidth = 12;
    gif.screenHeight = 9;
    gif.globalTable = four;
    gif.leadingComments = {"11:0:1:2:3:4:5:6:7:8:9:10:12"};
    GifImage image;
    image.width = 12;
    image.height = 9;
    image.interlaced = true;
    // i * i % 4 is 0 for even i and 1 for odd i, so the pixels alternate between indices 0 and 1.
    image.transparent = 3;
    for (int i = 0; i < 12 * 9; ++i)
        image.indices.push_back(static_cast<std::uint8_t>(i * i % 4));
    gif.images = {image};
    addGif("interlaced GIF with a comment", gif);
    GifFixture tiles; // two tiles, the second with a local table, in a noisy picture
    tiles.screenWidth = 24;
    tiles.screenHeight = 24;
    for (int i = 0; i < 16; ++i)
        tiles.globalTable.push_back(RGB(i * 16, i, 255 - i));
    GifImage noise;
    noise.width = 24;
    noise.height = 12;
    // A fixed seed gives the same noise on every run. (state >> 16) % 16 picks one of the 16
    // global colours.
    std::uint32_t state = 1;
    for (int i = 0; i < 24 * 12; ++i) {
        state = state * 1103515245u + 12345u;
        noise.indices.push_back(static_cast<std::uint8_t>((state >> 16) % 16));
    }
    GifImage lower = noise;
    // The lower tile covers rows 12 to 23 of the 24-row screen. Its indices are reduced mod 4 to
    // fit its 4-entry local table.
    lower.top = 12;
    lower.localTable = four;
    for (auto& index : lower.indices)
        index %= 4;
    tiles.images = {noise, lower};
    addGif("GIF of two tiles", tiles);
    return fixtures;
}

TEST(ImageMutation, FlippedBytesAndCutFilesKeepTheReadersPromises) {
    for (const Fixture& f : Fixtures()) {
        SCOPED_TRACE(f.name);
        // Damage results mean nothing unless the undamaged fixture decodes.
        ASSERT_TRUE(f.decode(f.bytes).Ok()) << "the fixture itself must decode";
        int failures = 0;
        // The failure count is shared by both loops, and reaching 5 stops each of them, so one
        // fault cannot flood the output.
        for (std::size_t at = 0; at < f.bytes.size() && failures < 5; ++at) {
            // Each byte is damaged three ways: all bits inverted, only the lowest bit flipped, and
            // only the highest bit flipped.
            for (std::uint8_t mask : {std::uint8_t{0xFF}, std::uint8_t{0x01}, std::uint8_t{0x80}}) {
                std::vector<std::uint8_t> damaged = f.bytes;
                damaged[at] ^= mask;
                // A non-empty result names the promise the decoded image broke; a refused image
                // can still pass.
                const std::string problem = CheckDecodedImage(f.decode(damaged));
                if (!problem.empty()) {
                    ADD_FAILURE() << "byte " << at << " ^ " << int(mask) << ": " << problem;
                    ++failures;
                }
            }
        }
        // Every prefix from empty up to one byte short of the whole file is tried.
        for (std::size_t length = 0; length < f.bytes.size() && failures < 5; ++length) {
            const DecodedImage image = f.decode(std::span(f.bytes.data(), length));
            const std::string problem = CheckDecodedImage(image);
            // A prefix fails if it breaks a promise, or if it is shorter than shortestAccepted and
            // still decodes.
            if (!problem.empty() || (length < f.shortestAccepted && image.Ok())) {
                ADD_FAILURE() << "cut to " << length << " of " << f.bytes.size()
                              << " bytes: " << (problem.empty() ? "accepted" : problem);
                ++failures;
            }
        }
    }
}

} // namespace
} // namespace lumora
