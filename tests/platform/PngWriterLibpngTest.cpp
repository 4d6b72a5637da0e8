/*
 * Checks that libpng can read EncodePng's output. A gradient bitmap is encoded and written to a
 * temporary file, then loaded with LoadPngReference and removed before any assertion can stop the
 * test. Every pixel's three channels and its full opacity are then compared.
 */
#include "PngReference.h"
#include "PngWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace lumora {
namespace {

// A picture of every position's own colour, across several stored blocks, read back by libpng.
TEST(PngWriter, LibpngReadsThePicturesPixelsBack) {
    // Rows are 1 + 3 * 257 = 772 bytes, and 131 of them make 101132 bytes, so the data needs more
    // than one 65535-byte stored block.
    Bitmap bitmap(257, 131);
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            bitmap.SetPixel(x, y, RGB(x, y, x ^ y));
    const std::vector<std::uint8_t> png = EncodePng(bitmap);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("lumora-png-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ".png");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    const test::PngReference read = test::LoadPngReference(path.string());
    std::filesystem::remove(path);
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.width, 257);
    ASSERT_EQ(read.height, 131);
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            // The test expects the low byte of each coordinate, so column 256 reads back as 0.
            ASSERT_EQ(read.Sample8(x, y, 0), x & 0xFF) << x << "," << y;
            ASSERT_EQ(read.Sample8(x, y, 1), y & 0xFF) << x << "," << y;
            ASSERT_EQ(read.Sample8(x, y, 2), (x ^ y) & 0xFF) << x << "," << y;
            ASSERT_EQ(read.Sample8(x, y, 3), 255) << x << "," << y;
        }
}

} // namespace
} // namespace lumora
