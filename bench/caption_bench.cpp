// The gradient caption: building the options window's caption off-screen (gradient, button),
// against filling it band by band, and the handler look-up behind a hyperlink label.
#include "CaptionButtonPainter.h"
#include "CaptionLayout.h"
#include "GradientFill.h"
#include "TGradientCaption.h"
#include "XdgDesktopHandlers.h"

#include <benchmark/benchmark.h>

namespace lumora {
namespace {

constexpr int kWidth = 538; // the options window's caption
constexpr int kHeight = 18;

void BM_StretchedCaption(benchmark::State& state) {
    const TGradientCaption caption;
    const CaptionButtonPainter painter(caption.SystemColors());
    Bitmap bitmap(kWidth, kHeight);
    for (auto _ : state) {
        caption.PaintBackground(bitmap, {0, 0, kWidth, kHeight}, true, false);
        const TCaptionLayout layout =
            LayoutCaption(kWidth, kHeight, bsSingle, biSystemMenu, wsNormal, TCaptionMetrics{});
        for (const TCaptionButton& b : layout.buttons)
            painter.Draw(bitmap, b, false);
        benchmark::DoNotOptimize(bitmap.Pixels().data());
    }
}
BENCHMARK(BM_StretchedCaption);

void BM_BandCaption(benchmark::State& state) {
    TGradientCaption caption;
    caption.SetGradientColors(static_cast<int>(state.range(0)));
    Bitmap bitmap(kWidth, kHeight);
    for (auto _ : state) {
        caption.PaintBackground(bitmap, {0, 0, kWidth, kHeight}, true, true);
        benchmark::DoNotOptimize(bitmap.Pixels().data());
    }
}
BENCHMARK(BM_BandCaption)->Arg(64)->Arg(512);

void BM_CalculateColors(benchmark::State& state) {
    TGradientCaption caption;
    caption.SetGradientColors(512);
    for (auto _ : state) {
        caption.CalculateColors();
        benchmark::DoNotOptimize(caption.CaptionColors(true).data());
    }
}
BENCHMARK(BM_CalculateColors);

// What constructing a hyperlink label costs on this machine's real desktop configuration.
void BM_DetectWebHandler(benchmark::State& state) {
    const XdgDesktopHandlers desktop;
    for (auto _ : state)
        benchmark::DoNotOptimize(desktop.HasDefaultHandler("text/html"));
}
BENCHMARK(BM_DetectWebHandler)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lumora

BENCHMARK_MAIN();
