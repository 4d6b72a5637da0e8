#pragma once

#include "UniqueFd.h"
#include "WallClockWaker.h"
#include "ZoneFileEvents.h"

#include <string>
#include <vector>

namespace lumora {

// The Linux waker: a timerfd on CLOCK_REALTIME armed at an absolute moment and cancelled by a
// step of the wall clock, and an inotify watch on the zone file's folder (and, when the zone
// file is a symlink, on the folder of the file it points to).
class SystemWallClockWaker final : public WallClockWaker {
public:
    // Watches `zonePath`, the file the local zone is loaded from (see
    // SystemTimeSource::DefaultZonePath); an empty path or a missing folder watches nothing.
    // Throws std::system_error when the kernel gives no timer or inotify descriptor.
    explicit SystemWallClockWaker(std::string zonePath);

    WallTime Now() const override;
    bool ArmAt(WallTime deadline) override;
    std::vector<int> Descriptors() const override;
    WakeEvents TakeEvents() override;

    // The files watched, for tests: the zone file and, when it is a symlink, its target.
    const std::vector<WatchedName>& Watched() const { return watched_; }

private:
    // Watches the zone file's folder and the folder of the file its symlinks lead to, as they
    // are now; a target that moved since the last call is watched in its new folder.
    void WatchZone();
    int AddWatch(const std::string& folder);

    std::string zonePath_;
    UniqueFd timer_;
    UniqueFd inotify_;
    std::vector<WatchedName> watched_;
    std::vector<int> watchDescriptors_;
};

} // namespace lumora
