// The cost of one setting write as the store file grows (1,000, 10,000 and 160,000 keys; the
// last is about 7.5 MB, near the reader's limit). A write locks, updates the parsed file and
// replaces the file on the disk. "Reused" is the running program: its store object keeps the
// file it parsed while nobody else changed it. "FreshStore" parses the file again for every
// write, as a store object that never saw the file does.
#include "RegistryFile.h"
#include "RegistryIniFile.h"
#include "RegistryText.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A folder with a store file of `keys` keys of one value each, removed at the end.
class StoreFolder {
public:
    explicit StoreFolder(int keys) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lumora-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        root_ = pattern;
        std::ofstream out(File(), std::ios::binary);
        out << "REGEDIT4\n\n";
        for (int i = 0; i < keys; ++i)
            out << "[HKEY_CURRENT_USER\\K" << i << "]\n\"V\"=\"" << i << "\"\n\n";
    }
    ~StoreFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    std::string File() const { return root_ + "/user.reg"; }

private:
    std::string root_;
};

void BM_SettingWriteReused(benchmark::State& state) {
    const StoreFolder folder(static_cast<int>(state.range(0)));
    lumora::RegistryFile store(folder.File());
    lumora::TRegistryIniFile ini(store, "HKEY_CURRENT_USER", "Software\\Quillbeck");
    int value = 0;
    for (auto _ : state)
        ini.WriteInteger("Common", "Left", ++value);
    state.SetLabel(std::to_string(std::filesystem::file_size(folder.File()) / 1024) + " KiB");
}

void BM_SettingWriteFreshStore(benchmark::State& state) {
    const StoreFolder folder(static_cast<int>(state.range(0)));
    int value = 0;
    for (auto _ : state) {
        lumora::RegistryFile store(folder.File());
        lumora::TRegistryIniFile ini(store, "HKEY_CURRENT_USER", "Software\\Quillbeck");
        ini.WriteInteger("Common", "Left", ++value);
    }
    state.SetLabel(std::to_string(std::filesystem::file_size(folder.File()) / 1024) + " KiB");
}

BENCHMARK(BM_SettingWriteReused)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(160'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingWriteFreshStore)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(160'000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
