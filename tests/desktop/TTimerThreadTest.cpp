#include "TTimerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace lumora {
namespace {

using namespace std::chrono_literals;

// Counts ticks and lets a test wait for a number of them.
class TickCounter {
public:
    void Tick() {
        std::lock_guard lock(mutex_);
        ++ticks_;
        changed_.notify_all();
    }
    bool WaitFor(int ticks, std::chrono::milliseconds deadline) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, deadline, [&] { return ticks_ >= ticks; });
    }
    int Ticks() {
        std::lock_guard lock(mutex_);
        return ticks_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int ticks_ = 0;
};

TEST(TTimerThread, TicksUntilPausedAndAgainAfterResume) {
    TickCounter counter;
    TTimerThread thread([&] { counter.Tick(); }, 5, /*startPaused=*/false);
    ASSERT_TRUE(counter.WaitFor(3, 5s));
    thread.Pause();
    EXPECT_TRUE(thread.Paused());
    const int atPause = counter.Ticks();
    std::this_thread::sleep_for(100ms);
    EXPECT_LE(counter.Ticks(), atPause + 1); // at most one tick already under way
    thread.Resume();
    EXPECT_TRUE(counter.WaitFor(atPause + 3, 5s));
}

TEST(TTimerThread, StartsPausedAndEndsPromptlyWhilePaused) {
    TickCounter counter;
    {
        TTimerThread thread([&] { counter.Tick(); }, 5, /*startPaused=*/true);
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(counter.Ticks(), 0);
    } // destruction must not wait for a tick that never comes
    EXPECT_EQ(counter.Ticks(), 0);
}

TEST(TTimerThread, ALongIntervalDoesNotDelayTheEnd) {
    TickCounter counter;
    TTimerThread thread([&] { counter.Tick(); }, 65535, false);
    thread.Terminate();
    thread.Terminate(); // twice is harmless
    EXPECT_EQ(counter.Ticks(), 0);
}

TEST(TTimerThread, ZeroIntervalDoesNotSpin) {
    std::atomic<int> ticks{0};
    {
        TTimerThread thread([&] { ++ticks; }, 0, false);
        std::this_thread::sleep_for(100ms);
    }
    // At the 10 ms floor about ten ticks fit; a spinning thread makes hundreds of thousands.
    EXPECT_LT(ticks.load(), 100);
}

TEST(TTimerThread, IntervalChangesTakeEffectAtTheNextWait) {
    TickCounter counter;
    TTimerThread thread([&] { counter.Tick(); }, 65535, false);
    thread.SetInterval(5);
    thread.Pause(); // a wait in progress starts over with the new interval
    thread.Resume();
    EXPECT_TRUE(counter.WaitFor(2, 5s));
}

} // namespace
} // namespace lumora
