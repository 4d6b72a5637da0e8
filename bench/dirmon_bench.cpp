// The directory monitor: what a Start and Stop cost, and how soon a change made in the watched
// directory reaches the owning thread as a notice.
#include "TDirMon.h"

#include "ManualOwnerThreadQueue.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using lumora::TDirMon;
using lumora::test::ManualInbox;
using lumora::test::ManualOwnerThreadQueue;

fs::path MakeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "dirmon-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}

void BM_StartStop(benchmark::State& state) {
    const fs::path dir = MakeTempDir();
    auto inbox = std::make_shared<ManualInbox>();
    TDirMon monitor(std::make_unique<ManualOwnerThreadQueue>(inbox));
    monitor.SetDirectory(dir.string());
    for (auto _ : state) {
        monitor.Start();
        monitor.Stop();
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_StartStop)->Unit(benchmark::kMicrosecond);

// From creating a file to the handler running on the owning thread.
void BM_NoticeLatency(benchmark::State& state) {
    const fs::path dir = MakeTempDir();
    auto inbox = std::make_shared<ManualInbox>();
    TDirMon monitor(std::make_unique<ManualOwnerThreadQueue>(inbox));
    monitor.SetDirectory(dir.string());
    int notices = 0;
    monitor.SetOnDirChange([&](TDirMon&) { ++notices; });
    monitor.Start();
    const std::string file = (dir / "a.bmp").string();
    for (auto _ : state) {
        const int fd = open(file.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        close(fd);
        if (!inbox->WaitForWork(std::chrono::seconds(5))) {
            state.SkipWithError("no notice within 5 s");
            break;
        }
        inbox->Pump();
        state.PauseTiming();
        unlink(file.c_str());
        // Take the deletion's notice out of the way before the next round.
        if (inbox->WaitForWork(std::chrono::seconds(5)))
            inbox->Pump();
        state.ResumeTiming();
    }
    monitor.Stop();
    state.counters["notices"] = notices;
    fs::remove_all(dir);
}
BENCHMARK(BM_NoticeLatency)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
