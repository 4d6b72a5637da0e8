#pragma once

#include "OwnerThreadQueue.h"

#include <memory>

class QObject;

namespace lumora {

// An owner-thread queue over the Qt event loop of the thread that creates it: posted work runs
// from that loop as a queued call on a private context object, which the queue deletes with
// itself, so that no work posted before runs afterwards.
class QtOwnerThreadQueue final : public OwnerThreadQueue {
public:
    // Binds to the calling thread; that thread must run a Qt event loop for work to run.
    QtOwnerThreadQueue();
    ~QtOwnerThreadQueue() override;

    // Thread-safe; `work` runs later in the owning thread's event loop.
    void Post(std::function<void()> work) override;

private:
    std::unique_ptr<QObject> context_;
};

} // namespace lumora
