// The skin catalogue scan with 10,000 player skins and 10,000 digit pictures, against a bare
// listing of the same two directories: the scan adds one numbers.bmp test per player skin and
// the caption sort.
#include "DirectorySearch.h"
#include "SkinCatalogue.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kSkins = 10'000;

// The skin folders, made once for all benchmarks and removed at exit.
class SkinFolders {
public:
    SkinFolders() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lumora-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        root_ = pattern;
        Fill("player", "numbers.bmp");
        Fill("player-upper", "NUMBERS.BMP");
        std::filesystem::create_directories(Own());
        for (int i = 0; i < kSkins; ++i)
            std::ofstream(Own() + "/Digits " + std::to_string(i) + (i % 2 ? ".bmp" : ".GIF"))
                << "BM";
    }
    ~SkinFolders() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    std::string Player() const { return root_ + "/player"; }
    std::string PlayerUpper() const { return root_ + "/player-upper"; }
    std::string Own() const { return root_ + "/own"; }

private:
    void Fill(const std::string& folder, const std::string& numbersName) {
        for (int i = 0; i < kSkins; ++i) {
            const std::string skin = root_ + "/" + folder + "/Skin " + std::to_string(i);
            std::filesystem::create_directories(skin);
            std::ofstream(skin + "/" + numbersName) << "BM";
        }
    }
    std::string root_;
};

const SkinFolders& Folders() {
    static const SkinFolders folders;
    return folders;
}

void BM_ScanSkins(benchmark::State& state) {
    const SkinFolders& f = Folders();
    const std::string current = f.Own() + "/Digits 77.bmp";
    for (auto _ : state) {
        lumora::SkinScan scan =
            lumora::ScanSkins(f.Player(), lumora::SkinFolders{f.Own()}, current);
        benchmark::DoNotOptimize(scan);
    }
    state.counters["entries"] = static_cast<double>(2 * kSkins + 1);
}
BENCHMARK(BM_ScanSkins)->Unit(benchmark::kMillisecond);

// Skins whose numbers file is not spelt in lower case need a listing of their folder each.
void BM_ScanSkinsUpperCaseNumbers(benchmark::State& state) {
    const SkinFolders& f = Folders();
    for (auto _ : state) {
        lumora::SkinScan scan =
            lumora::ScanSkins(f.PlayerUpper(), lumora::SkinFolders{f.Own()}, "");
        benchmark::DoNotOptimize(scan);
    }
}
BENCHMARK(BM_ScanSkinsUpperCaseNumbers)->Unit(benchmark::kMillisecond);

void BM_BareListing(benchmark::State& state) {
    const SkinFolders& f = Folders();
    for (auto _ : state) {
        auto player = lumora::ListDirectory(f.Player(), "*");
        auto own = lumora::ListDirectory(f.Own(), "*");
        benchmark::DoNotOptimize(player);
        benchmark::DoNotOptimize(own);
    }
}
BENCHMARK(BM_BareListing)->Unit(benchmark::kMillisecond);

// The least a scan must do: the bare listing plus one stat of numbers.bmp per player skin.
// What ScanSkins spends beyond this is its own work.
void BM_ListingAndOneStatPerSkin(benchmark::State& state) {
    const SkinFolders& f = Folders();
    for (auto _ : state) {
        auto player = lumora::ListDirectory(f.Player(), "*");
        auto own = lumora::ListDirectory(f.Own(), "*");
        const int dir = open(f.Player().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int found = 0;
        for (const lumora::DirEntry& e : player) {
            struct stat st {};
            found += fstatat(dir, (e.name + "/numbers.bmp").c_str(), &st, 0) == 0;
        }
        close(dir);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(own);
    }
}
BENCHMARK(BM_ListingAndOneStatPerSkin)->Unit(benchmark::kMillisecond);

void BM_PickRandomSkin(benchmark::State& state) {
    const SkinFolders& f = Folders();
    const lumora::RandomIndex draw = lumora::SeededRandom({46368.5, 1, 2});
    for (auto _ : state) {
        std::string pick =
            lumora::PickRandomSkin("", f.Player(), lumora::SkinFolders{f.Own()}, draw);
        benchmark::DoNotOptimize(pick);
    }
}
BENCHMARK(BM_PickRandomSkin)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
