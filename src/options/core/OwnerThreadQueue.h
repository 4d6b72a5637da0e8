#pragma once

#include <functional>

namespace lumora {

// Hands work from another thread to the thread that owns the queue, to run there later between
// the other events of that thread (a directory monitor's notices reach their owner this way).
class OwnerThreadQueue {
public:
    virtual ~OwnerThreadQueue() = default;

    // Thread-safe. Queues `work` to run later on the owning thread, never inside this call.
    // Work still queued when the queue is destroyed is dropped without running.
    virtual void Post(std::function<void()> work) = 0;
};

} // namespace lumora
