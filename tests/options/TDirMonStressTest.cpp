#include "TDirMon.h"

#include "ManualOwnerThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdlib.h>
#include <string>
#include <thread>

namespace lumora {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

int CountEntries(const char* dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
        ++n;
    return n;
}

// Starts and stops one monitor many times while another thread keeps creating and deleting
// entries in the watched directory: no race (run it under ThreadSanitizer too), no descriptor or
// thread left behind, notices only on the owning thread and only while running, and every Stop
// returns promptly.
TEST(DirMonStress, StartStopWhileTheDirectoryChurns) {
    constexpr int kCycles = 10'000;
    constexpr int kWaitEvery = 500; // every so many cycles, wait for a notice to arrive
    constexpr auto kStopLimit = 2s; // far above any real stop; a hung worker fails instead

    std::string pattern = (fs::temp_directory_path() / "dirmon-stress-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;

    // The first thread of a process may start helper threads of a sanitizer's runtime; let that
    // happen before counting.
    std::thread([] {}).join();
    const int fdsBefore = CountEntries("/proc/self/fd");
    const int threadsBefore = CountEntries("/proc/self/task");

    std::atomic<bool> churning{true};
    std::thread churn([&] {
        for (unsigned i = 0; churning.load(std::memory_order_relaxed); ++i) {
            const fs::path file = dir / ("f" + std::to_string(i % 8) + ".bmp");
            std::ofstream(file) << i;
            std::error_code ec;
            fs::remove(dir / ("f" + std::to_string((i + 4) % 8) + ".bmp"), ec);
            if (i % 16 == 0) {
                fs::create_directory(dir / "sub", ec);
                fs::remove(dir / "sub", ec);
            }
        }
    });

    auto inbox = std::make_shared<test::ManualInbox>();
    int notices = 0;
    int wrongThread = 0;
    int whileStopped = 0;
    const auto owner = std::this_thread::get_id();
    Clock::duration slowestStop{};
    Clock::duration allStops{};
    {
        TDirMon monitor(std::make_unique<test::ManualOwnerThreadQueue>(inbox));
        monitor.SetDirectory(dir.string());
        monitor.SetNotifyFilter({dmcFileName, dmcDirName});
        monitor.SetOnDirChange([&](TDirMon& m) {
            ++notices;
            wrongThread += std::this_thread::get_id() != owner;
            whileStopped += !m.Running();
        });
        for (int cycle = 0; cycle < kCycles; ++cycle) {
            monitor.Start();
            if (cycle % kWaitEvery == 0) {
                ASSERT_TRUE(inbox->WaitForWork(5s)) << "no notice while the directory churns";
            }
            inbox->Pump();
            const auto t0 = Clock::now();
            monitor.Stop();
            const auto took = Clock::now() - t0;
            slowestStop = std::max(slowestStop, took);
            allStops += took;
            ASSERT_LT(took, kStopLimit) << "Stop took too long in cycle " << cycle;
            inbox->Pump(); // whatever was still queued must be dropped on arrival
        }
        monitor.Start(); // destroyed while running
    }
    churning = false;
    churn.join();

    EXPECT_GE(notices, kCycles / kWaitEvery);
    EXPECT_EQ(wrongThread, 0);
    EXPECT_EQ(whileStopped, 0);
    EXPECT_EQ(CountEntries("/proc/self/fd"), fdsBefore);
    EXPECT_EQ(CountEntries("/proc/self/task"), threadsBefore);
    const auto us = [](Clock::duration d) {
        return std::chrono::duration_cast<std::chrono::microseconds>(d).count();
    };
    std::cout << "Stop: slowest " << us(slowestStop) << " us, mean " << us(allStops) / kCycles
              << " us over " << kCycles << " cycles; " << notices << " notices\n";

    std::error_code ec;
    fs::remove_all(dir, ec);
}

} // namespace
} // namespace lumora
