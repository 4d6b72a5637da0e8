#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace lumora {

// Shorter intervals are waited as this long, so that a zero interval cannot make the thread spin.
inline constexpr std::uint16_t kMinTimerIntervalMs = 10;

// The worker thread that paces an animation: every interval it calls `tick` (which should post
// the frame step to the user-interface thread). While paused it waits without waking; it never
// spins. Destruction tells it to end and waits for it, which takes no longer than one call of
// `tick`.
class TTimerThread {
public:
    // Starts the thread, paused when `startPaused`. `tick` runs on the worker thread.
    TTimerThread(std::function<void()> tick, std::uint16_t intervalMs, bool startPaused);
    TTimerThread(const TTimerThread&) = delete;
    TTimerThread& operator=(const TTimerThread&) = delete;
    ~TTimerThread();

    // Stops making ticks until Resume; the thread waits without waking meanwhile.
    void Pause();
    // Makes ticks again, the first one interval after this call.
    void Resume();
    bool Paused() const;
    // Changes the interval; takes effect at the next wait.
    void SetInterval(std::uint16_t intervalMs);
    // Tells the thread to end and waits until it has. Idempotent.
    void Terminate();

private:
    void Run();

    std::function<void()> tick_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::uint16_t interval_;
    bool paused_;
    bool terminated_ = false;
    // Bumped at every pause or resume, so that a wait in progress starts over.
    std::uint64_t generation_ = 0;
    std::thread thread_;
};

} // namespace lumora
