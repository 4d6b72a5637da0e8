// Costs of the clock face: timer ticks and skin reloads.

#include "SkinFixtures.h"
#include "TLumoraLabel.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace lumora {
namespace {

using namespace test;

// A tick within the same minute: one format and one compare, no layout.
void BM_TickSameMinute(benchmark::State& state) {
    FixedTimeSource time(EncodeDateTime(2026, 12, 7, 14, 13, 0));
    TLumoraLabel label(time);
    const DateTime a = EncodeDateTime(2026, 12, 7, 14, 13, 10);
    const DateTime b = EncodeDateTime(2026, 12, 7, 14, 13, 11);
    bool flip = false;
    for (auto _ : state) {
        label.SetDateTime(flip ? a : b);
        flip = !flip;
    }
    benchmark::DoNotOptimize(label.Value());
}
BENCHMARK(BM_TickSameMinute);

// A tick into a new minute: build the value, lay out and render the picture.
void BM_TickNewMinute(benchmark::State& state) {
    FixedTimeSource time(EncodeDateTime(2026, 12, 7, 14, 13, 0));
    TLumoraLabel label(time);
    label.SetDateFormat(state.range(0) ? dfLeft : dfNone);
    const DateTime a = EncodeDateTime(2026, 12, 7, 14, 13, 59);
    const DateTime b = EncodeDateTime(2026, 12, 7, 14, 14, 0);
    bool flip = false;
    for (auto _ : state) {
        label.SetDateTime(flip ? a : b);
        benchmark::DoNotOptimize(label.Paint().Pixels().data());
        flip = !flip;
    }
}
BENCHMARK(BM_TickNewMinute)->Arg(0)->Arg(1);

// The skins of every kind, written once to a temporary directory.
struct SkinFiles {
    TempDir dir;
    std::string tenCells, gifMap, digits, player;
    SkinFiles() {
        tenCells = dir.Path() + "ten.bmp";
        WriteFile(tenCells, EncodeBmp(CellStrip(10, 10, 16)));
        gifMap = dir.Path() + "map.gif";
        WriteFile(gifMap,
                  EncodeGif(CellStrip(14, 6, 12), "14:0:6:12:18:24:30:36:42:48:54:60:63:69:75:78"));
        digits = dir.Subdir("digits");
        for (int d = 0; d <= 9; ++d)
            WriteFile(digits + std::to_string(d) + ".bmp", EncodeBmp(Bitmap(9, 13, CellColor(d))));
        WriteFile(digits + "c.bmp", EncodeBmp(Bitmap(4, 13, CellColor(10))));
        player = dir.Subdir("player");
        WritePlayerSkin(player);
    }
};

SkinFiles& Skins() {
    static SkinFiles skins;
    return skins;
}

// ReloadSkin of one skin, followed by a render of the clock.
void ReloadAndPaint(benchmark::State& state, const std::string& path, TDateFormat date) {
    FixedTimeSource time(EncodeDateTime(2026, 12, 7, 14, 13, 0));
    TLumoraLabel label(time);
    label.SetDateFormat(date);
    label.SetBitmapFullPath(path);
    for (auto _ : state) {
        label.ReloadSkin();
        benchmark::DoNotOptimize(label.Paint().Pixels().data());
    }
}

void BM_ReloadBuiltInStrip(benchmark::State& state) {
    ReloadAndPaint(state, "", dfNone);
}
void BM_ReloadTenCellBmp(benchmark::State& state) {
    ReloadAndPaint(state, Skins().tenCells, dfNone);
}
void BM_ReloadGifCellMap(benchmark::State& state) {
    ReloadAndPaint(state, Skins().gifMap, dfNone);
}
void BM_ReloadDigitDirectory(benchmark::State& state) {
    ReloadAndPaint(state, Skins().digits, dfNone);
}
void BM_ReloadPlayerSkin(benchmark::State& state) {
    ReloadAndPaint(state, Skins().player, dfBottom);
}
BENCHMARK(BM_ReloadBuiltInStrip);
BENCHMARK(BM_ReloadTenCellBmp);
BENCHMARK(BM_ReloadGifCellMap);
BENCHMARK(BM_ReloadDigitDirectory);
BENCHMARK(BM_ReloadPlayerSkin);

} // namespace
} // namespace lumora

BENCHMARK_MAIN();
