#pragma once

#include "OwnerThreadQueue.h"
#include "TDirMonType.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace lumora {

class DirectoryWatcher;
struct TDirMonParams;

// Watches one directory (its direct entries) for changes and tells its owner through
// OnDirChange, on the thread that created the monitor. A worker thread waits for the system's
// change notification and posts one notice per signal through the monitor's queue.
//
// Start, Stop, the setters and the destructor belong to the owning thread. Every error is a
// std::runtime_error with one of five fixed English texts. From its first start to its
// destruction the monitor holds two file descriptors (the stop signal and the watch).
class TDirMon {
public:
    using TNotifyEvent = std::function<void(TDirMon& sender)>;

    // `queue` (not null) carries the worker's notices to the owning thread's event loop; it
    // dies with the monitor, dropping notices still queued.
    // The filter starts as [dmcFileName].
    explicit TDirMon(std::unique_ptr<OwnerThreadQueue> queue);
    // Stops a running worker (without firing OnStop) and waits for it to end.
    virtual ~TDirMon();
    TDirMon(const TDirMon&) = delete;
    TDirMon& operator=(const TDirMon&) = delete;

    const std::string& Directory() const { return directory_; }
    // Stores `directory`. The same text (exact comparison) does nothing, even while running;
    // another text while running throws "Unable to change Directory when DirMon is running".
    void SetDirectory(const std::string& directory);

    TDirMonType NotifyFilter() const { return DirMonTypeFromMask(filterMask_); }
    // Sets the filter. Throws "Unable to change NotifyFilter when DirMon is running" while
    // running, whatever the value.
    void SetNotifyFilter(TDirMonType filter);
    // The filter as change-notification bits (kNotifyChange* of DirectoryWatcher.h).
    std::uint32_t NotifyMask() const { return filterMask_; }

    const TNotifyEvent& OnDirChange() const { return onDirChange_; }
    void SetOnDirChange(TNotifyEvent handler) { onDirChange_ = std::move(handler); }
    const TNotifyEvent& OnStart() const { return onStart_; }
    void SetOnStart(TNotifyEvent handler) { onStart_ = std::move(handler); }
    const TNotifyEvent& OnStop() const { return onStop_; }
    void SetOnStop(TNotifyEvent handler) { onStop_ = std::move(handler); }

    // The queue that carries the notices to the owning thread.
    OwnerThreadQueue& Handle() const { return *queue_; }

    // Whether the monitor counts as running (between Start and Stop). The worker may have
    // ended on its own meanwhile (missing directory), in which case no notices come.
    bool Running() const { return worker_.joinable(); }

    // Starts watching Directory with the current filter and fires OnStart. Throws "DirMon
    // already started" when running, "CreateMutex failed" when no stop signal can be made,
    // "CreateThread failed" when no thread can be started (the monitor then stays stopped).
    // A directory that cannot be watched (missing, a file, no inotify left) is no error: the
    // monitor runs and never reports. An exception from OnStart reaches the caller, with the
    // monitor running.
    void Start();

    // Signals the worker, waits for it to end, and fires OnStop. Notices still queued are
    // dropped. Throws "DirMon not started" when not running.
    void Stop();

protected:
    // Fire OnDirChange (its errors swallowed), OnStart and OnStop (errors pass through).
    virtual void DoDirChange();
    virtual void DoStart();
    virtual void DoStop();

private:
    static void WorkerMain(TDirMonParams* params);
    // Runs on the owning thread for each notice; drops notices of an earlier run.
    void DeliverNotice(std::uint64_t run);
    // Ends the worker and frees what the run held.
    void EndWorker();

    std::string directory_;
    std::uint32_t filterMask_;
    std::unique_ptr<OwnerThreadQueue> queue_;
    std::unique_ptr<TDirMonParams> params_;
    std::unique_ptr<DirectoryWatcher> watcher_; // stop signal and watch, kept between runs
    std::thread worker_;
    std::uint64_t run_ = 0; // counts the starts; a notice carries the run that posted it
    TNotifyEvent onDirChange_;
    TNotifyEvent onStart_;
    TNotifyEvent onStop_;
};

} // namespace lumora
