/*
 * Runs a worker thread that calls the tick callback once per interval until paused or terminated.
 * Every flag is read and written under mutex_, and each change notifies wake_ so that the loop in
 * Run checks again at once.
 */
#include "TTimerThread.h"

#include <algorithm>
#include <chrono>

namespace lumora {

TTimerThread::TTimerThread(std::function<void()> tick, std::uint16_t intervalMs, bool startPaused)
    : tick_(std::move(tick)), interval_(intervalMs), paused_(startPaused) {
    // Started in the body, after every member the loop reads has been initialised.
    thread_ = std::thread([this] { Run(); });
}

TTimerThread::~TTimerThread() {
    Terminate();
}

void TTimerThread::Pause() {
    std::lock_guard lock(mutex_);
    if (!paused_) {
        paused_ = true;
        ++generation_;
        wake_.notify_all();
    }
}

void TTimerThread::Resume() {
    std::lock_guard lock(mutex_);
    if (paused_) {
        paused_ = false;
        ++generation_;
        wake_.notify_all();
    }
}

bool TTimerThread::Paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void TTimerThread::SetInterval(std::uint16_t intervalMs) {
    std::lock_guard lock(mutex_);
    interval_ = intervalMs;
}

void TTimerThread::Terminate() {
    {
        std::lock_guard lock(mutex_);
        terminated_ = true;
        wake_.notify_all();
    }
    if (!thread_.joinable()) {
        return;
    }
    if (thread_.get_id() == std::this_thread::get_id()) {
        thread_.detach(); // ended from its own tick: the loop sees the flag and returns
    } else {
        thread_.join();
    }
}

void TTimerThread::Run() {
    std::unique_lock lock(mutex_);
    while (!terminated_) {
        if (paused_) {
            wake_.wait(lock, [this] { return terminated_ || !paused_; });
            continue;
        }
        const std::uint64_t generation = generation_;
        const auto due = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(std::max(interval_, kMinTimerIntervalMs));
        // The predicate's result separates an interruption from a timeout: it is true when
        // terminated or when the generation moved, and false only when the deadline passed, which
        // is when a tick is due.
        const bool interrupted =
            wake_.wait_until(lock, due, [&] { return terminated_ || generation_ != generation; });
        if (interrupted) {
            continue;
        }
        // The lock is released around the tick so that Pause, SetInterval or Terminate from
        // another thread does not wait for it.
        lock.unlock();
        tick_();
        lock.lock();
    }
}

} // namespace lumora
