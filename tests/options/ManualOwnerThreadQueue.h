#pragma once

#include "OwnerThreadQueue.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace lumora::test {

// The pending work of a ManualOwnerThreadQueue, shared with the test that pumps it. When its
// queue is destroyed, pending work is dropped and later posts are refused, as an event loop
// drops the events of a deleted receiver.
class ManualInbox {
public:
    void Post(std::function<void()> work) {
        {
            std::lock_guard lock(mutex_);
            if (closed_)
                return;
            pending_.push_back(std::move(work));
        }
        arrived_.notify_all();
    }

    void Close() {
        std::lock_guard lock(mutex_);
        closed_ = true;
        pending_.clear();
    }

    std::size_t Pending() const {
        std::lock_guard lock(mutex_);
        return pending_.size();
    }

    // Waits until work is pending or `timeout` has passed; returns whether any is pending.
    bool WaitForWork(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, timeout, [&] { return !pending_.empty(); });
    }

    // Runs the work pending now on the calling thread; returns how much ran.
    int Pump() {
        int ran = 0;
        for (;;) {
            std::function<void()> work;
            {
                std::lock_guard lock(mutex_);
                if (pending_.empty())
                    return ran;
                work = std::move(pending_.front());
                pending_.pop_front();
            }
            work();
            ++ran;
        }
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::function<void()>> pending_;
    bool closed_ = false;
};

// An owner-thread queue that the test pumps by hand, standing in for an event loop.
class ManualOwnerThreadQueue final : public OwnerThreadQueue {
public:
    explicit ManualOwnerThreadQueue(std::shared_ptr<ManualInbox> inbox)
        : inbox_(std::move(inbox)) {}
    ~ManualOwnerThreadQueue() override { inbox_->Close(); }
    void Post(std::function<void()> work) override { inbox_->Post(std::move(work)); }

private:
    std::shared_ptr<ManualInbox> inbox_;
};

} // namespace lumora::test
