// The tray icon: the cost of a clock tick that sets an unchanged hint (the common case, once a
// second), of one that changes it, and of reading the "Icons" stream of the built-in frames.
#include "TIconList.h"
#include "TRxTrayIconCore.h"
#include "TrayIcons.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace lumora;

// Times TRxTrayIconCore against a NotifyArea that only counts its calls and a TrayHost whose
// members do nothing, so the figures hold the core's own work. The unchanged-hint benchmark
// reports how many Notify calls the repeated hint produced. The built-in frames are serialized
// once with WriteData, and ReadData then reads that stream into the same list on each iteration.
class CountingArea : public NotifyArea {
public:
    bool Notify(NotifyMessage, const NotifyIconData&) override {
        ++calls;
        return true;
    }
    long calls = 0;
};

class QuietHost : public TrayHost {
public:
    ScreenPoint CursorPos() const override { return {}; }
    void CancelModes() override {}
    void PostToUiThread(std::function<void()>) override {}
    void HandleException(std::exception_ptr) override {}
};

void BM_TickWithUnchangedHint(benchmark::State& state) {
    CountingArea area;
    QuietHost host;
    TRxTrayIconCore tray(area, host);
    tray.SetIcon(LumoraTrayIcon());
    const std::string hint = "понедельник, 7 декабря 2026 года";
    tray.SetHint(hint);
    // Calls from SetIcon and the first SetHint are set aside, so the counter holds only those the
    // repeated hint causes.
    const long before = area.calls;
    for (auto _ : state) {
        tray.SetHint(hint);
    }
    state.counters["notify_calls"] = static_cast<double>(area.calls - before);
}
BENCHMARK(BM_TickWithUnchangedHint);

void BM_TickWithNewHint(benchmark::State& state) {
    CountingArea area;
    QuietHost host;
    TRxTrayIconCore tray(area, host);
    tray.SetIcon(LumoraTrayIcon());
    const std::string hints[2] = {"понедельник, 7 декабря 2026 года",
                                  "вторник, 8 декабря 2026 года"};
    int i = 0;
    for (auto _ : state) {
        // i ^= 1 yields 1, 0, 1, …, so each call sets the hint the previous call did not.
        tray.SetHint(hints[i ^= 1]);
    }
}
BENCHMARK(BM_TickWithNewHint);

void BM_ReadIconsStream(benchmark::State& state) {
    TIconList frames;
    for (const TIcon& frame : LumoraTrayFrames()) {
        frames.Add(&frame);
    }
    const std::vector<std::uint8_t> data = frames.WriteData();
    TIconList list;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.ReadData(data));
    }
    // Throughput is the stream's size times the number of iterations.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_ReadIconsStream);

void BM_DrawBuiltInIcons(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(LumoraTrayIcon());
    }
}
BENCHMARK(BM_DrawBuiltInIcons);

} // namespace

BENCHMARK_MAIN();
