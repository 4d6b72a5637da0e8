#pragma once

#include "DirectoryWatcher.h"
#include "UniqueFd.h"

namespace lumora {

// The Linux directory watcher: an inotify watch on the directory, and an eventfd as the stop
// signal; Wait blocks in poll() on both. The inotify instance is kept from one watch to the
// next: closing one waits for the kernel's grace period, which would make every stop slow.
class InotifyWatcher final : public DirectoryWatcher {
public:
    // `stopFd` is an eventfd.
    explicit InotifyWatcher(UniqueFd stopFd) : stopFd_(std::move(stopFd)) {}

    int Watch(const std::string& directory, std::uint32_t filter) override;
    WaitResult Wait(int* error = nullptr) override;
    void RequestStop() override;

private:
    // Reads everything pending on the inotify descriptor. Returns whether any of it matches
    // the filter; sets `ended` (and `error`, when a read failed) when the watch is gone.
    bool DrainEvents(bool& ended, int& error);
    // Ends the current watch and throws away what is pending on both descriptors.
    void Unwatch();

    UniqueFd stopFd_;
    UniqueFd inotifyFd_;
    int wd_ = -1;
    std::uint32_t filter_ = 0;
    bool stopped_ = false;
    bool ended_ = false;
    int endError_ = 0;
};

} // namespace lumora
