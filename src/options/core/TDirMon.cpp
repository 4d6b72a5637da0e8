#include "TDirMon.h"

#include "DirectoryWatcher.h"

#include <stdexcept>
#include <system_error>

namespace lumora {

// What the worker of one run reads; it touches nothing else of the monitor.
struct TDirMonParams {
    OwnerThreadQueue* queue = nullptr;
    DirectoryWatcher* watcher = nullptr;
    TDirMon* monitor = nullptr; // only handed back to the owning thread, never used here
    std::uint64_t run = 0;
    int watchError = 0; // the watch could not be set up: the worker ends at once
};

TDirMon::TDirMon(std::unique_ptr<OwnerThreadQueue> queue)
    : filterMask_(DirMonMask({dmcFileName})), queue_(std::move(queue)) {
    if (!queue_)
        throw std::invalid_argument("TDirMon needs a queue to its owning thread");
}

TDirMon::~TDirMon() {
    if (Running())
        EndWorker();
}

void TDirMon::SetDirectory(const std::string& directory) {
    if (directory == directory_)
        return;
    if (Running())
        throw std::runtime_error("Unable to change Directory when DirMon is running");
    directory_ = directory;
}

void TDirMon::SetNotifyFilter(TDirMonType filter) {
    if (Running())
        throw std::runtime_error("Unable to change NotifyFilter when DirMon is running");
    filterMask_ = DirMonMask(filter);
}

void TDirMon::Start() {
    if (Running())
        throw std::runtime_error("DirMon already started");
    // The watcher (stop signal and system watch) is made at the first start and serves every
    // later run of this monitor.
    if (!watcher_)
        watcher_ = CreateDirectoryWatcher();
    if (!watcher_)
        throw std::runtime_error("CreateMutex failed");

    auto params = std::make_unique<TDirMonParams>();
    params->queue = queue_.get();
    params->watcher = watcher_.get();
    params->monitor = this;
    params->run = ++run_;
    // The watch is set up here rather than in the worker, so that every change made after
    // Start returns is seen.
    params->watchError = watcher_->Watch(directory_, filterMask_);

    try {
        worker_ = std::thread(&TDirMon::WorkerMain, params.get());
    } catch (const std::system_error&) {
        throw std::runtime_error("CreateThread failed");
    }
    params_ = std::move(params);
    DoStart();
}

void TDirMon::Stop() {
    if (!Running())
        throw std::runtime_error("DirMon not started");
    EndWorker();
    DoStop();
}

void TDirMon::EndWorker() {
    watcher_->RequestStop();
    worker_.join();
    ++run_; // notices of the ended run that are still queued are dropped on arrival
    params_.reset();
}

void TDirMon::WorkerMain(TDirMonParams* params) {
    if (params->watchError != 0)
        return;
    for (;;) {
        switch (params->watcher->Wait()) {
        case DirectoryWatcher::WaitResult::kChange: {
            TDirMon* monitor = params->monitor;
            const std::uint64_t run = params->run;
            params->queue->Post([monitor, run] { monitor->DeliverNotice(run); });
            break;
        }
        case DirectoryWatcher::WaitResult::kStopped:
        case DirectoryWatcher::WaitResult::kEnded:
            return;
        }
    }
}

void TDirMon::DeliverNotice(std::uint64_t run) {
    if (Running() && run == run_)
        DoDirChange();
}

void TDirMon::DoDirChange() {
    if (!onDirChange_)
        return;
    try {
        onDirChange_(*this);
    } catch (...) {
        // A failing handler must not take the owner's event loop down; the next change
        // notifies again.
    }
}

void TDirMon::DoStart() {
    if (onStart_)
        onStart_(*this);
}

void TDirMon::DoStop() {
    if (onStop_)
        onStop_(*this);
}

} // namespace lumora
