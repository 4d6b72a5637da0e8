// The options window's rescan: what one keystroke in the directory box or one burst of
// directory changes costs, listing both skin folders and refilling the skins list, with
// catalogues of growing size. Runs offscreen.
#include "SkinCatalogue.h"
#include "TOptForm.h"
#include "TOptionsHost.h"

#include <QApplication>
#include <QListView>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class BenchHost final : public lumora::TOptionsHost {
public:
    std::string own;
    std::string player;
    std::string ClockSkinPath() const override { return own + "/p1.gif"; }
    bool ClockHasMarkerGlyphs() const override { return false; }
    void KeepShownSkin() override {}
    void RestoreShownSkin() override {}
    void SetClockSkinPath(const std::string&) override {}
    void FitToClock() override {}
    void ApplySettings(bool) override {}
    lumora::TOptionsValues LoadOptions() override {
        lumora::TOptionsValues v;
        v.lumoraDirectory = player;
        return v;
    }
    void StoreOptions(const lumora::TOptionsValues&) override {}
    std::vector<std::string> OwnSkinsDirs() const override { return {own}; }
};

// A skins folder with `n` pictures and a player folder with `n` player skins, made once.
std::string MakeFolders(int n) {
    const fs::path root = fs::temp_directory_path() / ("lumora-optbench-" + std::to_string(n));
    if (!fs::exists(root / "done")) {
        fs::create_directories(root / "own");
        for (int i = 0; i < n; ++i) {
            std::ofstream(root / "own" / ("p" + std::to_string(i) + ".gif")) << "GIF";
            fs::create_directories(root / "player" / ("s" + std::to_string(i)));
            std::ofstream(root / "player" / ("s" + std::to_string(i)) / "numbers.bmp") << "BM";
        }
        std::ofstream(root / "done") << "";
    }
    return root.string();
}

// One rescan per iteration with `n` player skins and `n` pictures. When `shown`, the window is
// on the screen and the list is laid out afresh as the next paint would do it: what a keystroke
// in the directory box costs while the user watches.
void RunRescan(benchmark::State& state, bool shown) {
    const int n = static_cast<int>(state.range(0));
    const std::string root = MakeFolders(n);
    BenchHost host;
    host.own = root + "/own";
    host.player = root + "/player";
    lumora::TOptForm form(host);
    auto* list = form.findChild<QListView*>(QStringLiteral("SkinsList"));
    // Filling runs the first scan with the player folder in the edit box.
    form.SettingsToOptions();
    if (shown) {
        form.show();
        QCoreApplication::processEvents();
    }
    for (auto _ : state) {
        form.ScanSkins();
        if (shown) {
            list->doItemsLayout();
        }
    }
    state.SetItemsProcessed(state.iterations() * (2 * n + 1));
    state.counters["entries"] = 2 * n + 1;
}

void BM_Rescan(benchmark::State& state) {
    RunRescan(state, false);
}
BENCHMARK(BM_Rescan)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RescanShown(benchmark::State& state) {
    RunRescan(state, true);
}
BENCHMARK(BM_RescanShown)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same folders through the catalogue alone, without the list: the share of the listing.
void BM_CatalogueOnly(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string root = MakeFolders(n);
    for (auto _ : state) {
        benchmark::DoNotOptimize(lumora::ScanSkins(
            root + "/player", lumora::SkinFolders{root + "/own"}, root + "/own/p1.gif"));
    }
}
BENCHMARK(BM_CatalogueOnly)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
