// Figures of the Windows options window, run under Wine or on Windows: the time from creating
// the window to its first paint with the shipped skins, and one rescan of a skins folder of
// 10,000 pictures shown in the list. Google Benchmark is not built for this target, so each
// figure is the median of a few timed runs with the performance counter.
//
// Usage: options_window_win32_bench.exe <folder of the shipped skins>

#include "TOptForm.h"
#include "TOptionsHost.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using lumora::TOptionsValues;

class BenchHost final : public lumora::TOptionsHost {
public:
    explicit BenchHost(std::string own) : own_(std::move(own)) {}
    std::string ClockSkinPath() const override { return {}; }
    bool ClockHasMarkerGlyphs() const override { return false; }
    void KeepShownSkin() override {}
    void RestoreShownSkin() override {}
    void SetClockSkinPath(const std::string&) override {}
    void FitToClock() override {}
    void ApplySettings(bool) override {}
    TOptionsValues LoadOptions() override { return {}; }
    void StoreOptions(const TOptionsValues&) override {}
    std::vector<std::string> OwnSkinsDirs() const override { return {own_}; }

private:
    std::string own_;
};

double Seconds() {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: options_window_win32_bench <shipped skins folder>\n");
        return 2;
    }
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    namespace fs = std::filesystem;
    const std::string shipped = fs::path(argv[1]).string();

    std::vector<double> open;
    for (int run = 0; run < 7; ++run) {
        BenchHost host(shipped);
        const double start = Seconds();
        lumora::TOptForm form(host);
        form.SettingsToOptions();
        form.Show();
        UpdateWindow(form.Handle());
        RedrawWindow(form.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        GdiFlush();
        open.push_back(Seconds() - start);
        form.Close();
        Pump();
    }

    const fs::path many = fs::temp_directory_path() / "lumora-bench-10000";
    fs::remove_all(many);
    fs::create_directories(many);
    for (int i = 0; i < 10'000; ++i)
        std::ofstream(many / ("skin" + std::to_string(i) + ".bmp"));
    std::vector<double> rescan;
    {
        BenchHost host(many.string());
        lumora::TOptForm form(host);
        form.SettingsToOptions();
        form.Show();
        Pump();
        for (int run = 0; run < 5; ++run) {
            const double start = Seconds();
            form.ScanSkins();
            UpdateWindow(form.Handle());
            GdiFlush();
            rescan.push_back(Seconds() - start);
        }
        form.Close();
        Pump();
    }
    fs::remove_all(many);

    std::printf("options window open to first paint (%zu shipped skins): %.1f ms (median of %zu)\n",
                static_cast<std::size_t>(
                    std::distance(fs::directory_iterator(shipped), fs::directory_iterator())),
                Median(open) * 1000, open.size());
    std::printf("rescan of 10000 skins, shown: %.1f ms (median of %zu)\n", Median(rescan) * 1000,
                rescan.size());
    return 0;
}
