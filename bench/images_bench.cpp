// Decoding speed of the image readers for skin-sized and large pictures, and the directory
// search over a crowded folder.
#include "BmpFixture.h"
#include "BmpReader.h"
#include "DirectorySearch.h"
#include "GifFixture.h"
#include "GifReader.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace lumora;

// Builds BMP and GIF files in memory through the test fixtures, fills their pixels with a
// repeatable pseudo-random sequence, and times DecodeBmp and DecodeGif on them. Noise starts from
// state 7 and advances it by a multiply-add that wraps at 32 bits, so every run decodes identical
// bytes; each value drops the state's low eight bits and is then reduced below modulo. The last
// two benchmarks time wildcard matching alone and a first-match search in a folder of 10,000
// files, which is made and removed inside the benchmark.
std::vector<std::uint32_t> Noise(std::size_t count, std::uint32_t modulo) {
    std::vector<std::uint32_t> values(count);
    std::uint32_t state = 7;
    for (auto& v : values) {
        state = state * 1103515245u + 12345u;
        v = (state >> 8) % modulo;
    }
    return values;
}

std::vector<std::uint8_t> Bmp(int width, int height, int bpp, std::uint32_t compression = 0) {
    test::BmpFixture f;
    f.width = width;
    f.height = height;
    f.bitsPerPixel = bpp;
    f.compression = compression;
    // Palette formats get a full table of 1 << bpp entries, for example 256 at 8 bits, so every
    // index Noise yields below that count has a colour.
    if (bpp <= 8)
        for (int i = 0; i < (1 << bpp); ++i)
            f.palette.push_back(RGB(i, 255 - i, i / 2));
    if (compression == 3) {
        f.masksAfterHeader = true;
        f.masks = {0xF800, 0x07E0, 0x001F, 0};
    }
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    // Deeper formats take values below 0xFFFFFF, so no value uses more than 24 bits.
    f.values = Noise(pixels, bpp <= 8 ? (1u << bpp) : 0xFFFFFFu);
    // At width 1024 each row is 64 runs of 16 pixels, exactly 1024, whose byte is x + y cut to
    // eight bits; a 0,0 pair closes each row and the final 0,1 pair closes the bitmap.
    if (compression == 1) { // RLE8: runs of 16 pixels, rows ended
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; x += 16) {
                f.rawData.push_back(16);
                f.rawData.push_back(static_cast<std::uint8_t>(x + y));
            }
            f.rawData.push_back(0);
            f.rawData.push_back(0);
        }
        f.rawData.push_back(0);
        f.rawData.push_back(1);
    }
    return test::EncodeBmpFixture(f);
}

std::vector<std::uint8_t> Gif(int width, int height, int colors) {
    test::GifFixture f;
    f.screenWidth = width;
    f.screenHeight = height;
    for (int i = 0; i < colors; ++i)
        f.globalTable.push_back(RGB(i, i, 255 - i));
    test::GifImage image;
    image.width = width;
    image.height = height;
    for (std::uint32_t v : Noise(static_cast<std::size_t>(width) * height, colors))
        image.indices.push_back(static_cast<std::uint8_t>(v));
    f.images = {image};
    return test::EncodeGifFixture(f);
}

// Throughput counts the encoded file's bytes, not decoded pixels.
void DecodeBmpBench(benchmark::State& state, std::vector<std::uint8_t> bytes) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeBmp(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void DecodeGifBench(benchmark::State& state, std::vector<std::uint8_t> bytes) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeGif(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The arguments are built once, when the benchmarks are registered, so encoding is never timed.
BENCHMARK_CAPTURE(DecodeBmpBench, numbers_99x13_24bit, Bmp(99, 13, 24));
BENCHMARK_CAPTURE(DecodeBmpBench, main_275x116_8bit, Bmp(275, 116, 8));
BENCHMARK_CAPTURE(DecodeBmpBench, large_1024x1024_24bit, Bmp(1024, 1024, 24));
BENCHMARK_CAPTURE(DecodeBmpBench, large_1024x1024_16bit_masks, Bmp(1024, 1024, 16, 3));
BENCHMARK_CAPTURE(DecodeBmpBench, large_1024x1024_4bit, Bmp(1024, 1024, 4));
BENCHMARK_CAPTURE(DecodeBmpBench, large_1024x1024_rle8, Bmp(1024, 1024, 8, 1));
BENCHMARK_CAPTURE(DecodeGifBench, strip_110x13_16colors, Gif(110, 13, 16));
BENCHMARK_CAPTURE(DecodeGifBench, large_1024x1024_256colors, Gif(1024, 1024, 256));

void WildcardMatch(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(MatchesWildcard("0*.bmp", "0-digit-zero-large.BMP"));
        benchmark::DoNotOptimize(MatchesWildcard("*.*", "numbers.bmp"));
    }
}
BENCHMARK(WildcardMatch);

// The first match in a folder of 10,000 files, found last in listing order at worst.
void FindFirstMatchCrowded(benchmark::State& state) {
    // The process id in the name keeps concurrent runs from sharing a folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("lumora-images-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // No name here can match 0*.bmp, so every search ends without a match.
    for (int i = 0; i < 10000; ++i)
        std::ofstream(dir / ("skin" + std::to_string(i) + ".gif"));
    for (auto _ : state)
        benchmark::DoNotOptimize(FindFirstMatch(dir.string(), "0*.bmp"));
    std::filesystem::remove_all(dir);
}
BENCHMARK(FindFirstMatchCrowded)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
