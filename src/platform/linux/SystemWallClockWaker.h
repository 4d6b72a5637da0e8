#pragma once

#include "UniqueFd.h"
#include "WallClockWaker.h"
#include "ZoneFileEvents.h"

#include <functional>
#include <string>
#include <vector>

namespace lumora {

// The Linux waker: a timerfd on CLOCK_REALTIME armed at an absolute moment and cancelled by a
// step of the wall clock, and an inotify watch on the zone file's folder (and, when the zone
// file is a symlink, on the folder of the file it points to). Without an inotify instance (the
// user's are all taken) it still wakes at the minute boundaries and when the clock is set, and
// takes the zone's watch up when RetryZoneWatch finds an instance free.
class SystemWallClockWaker final : public WallClockWaker {
public:
    // Makes an inotify instance as inotify_init1 does: a descriptor, or -1 with errno set.
    using InotifyMaker = std::function<int()>;

    // Watches `zonePath`, the file the local zone is loaded from (see
    // SystemTimeSource::DefaultZonePath); an empty path or a missing folder watches nothing.
    // The instance comes from `makeInotify` (inotify_init1 when empty). Throws
    // std::system_error when the kernel gives no timer; an instance or a watch the kernel
    // refuses is named by ZoneWatchProblem instead.
    explicit SystemWallClockWaker(std::string zonePath, InotifyMaker makeInotify = {});

    WallTime Now() const override;
    bool ArmAt(WallTime deadline) override;
    // The timer, and the inotify instance while there is one.
    std::vector<int> Descriptors() const override;
    WakeEvents TakeEvents() override;
    std::string ZoneWatchProblem() const override { return problem_; }
    bool RetryZoneWatch() override;

    // The files watched, for tests: the zone file and, when it is a symlink, its target.
    const std::vector<WatchedName>& Watched() const { return watched_; }

private:
    // Watches the zone file's folder and the folder of the file its symlinks lead to, as they
    // are now; a target that moved since the last call is watched in its new folder.
    void WatchZone();
    int AddWatch(const std::string& folder);
    // Makes the inotify instance when there is none; false (and problem_ set) when refused.
    bool OpenInotify();

    std::string zonePath_;
    InotifyMaker makeInotify_;
    UniqueFd timer_;
    UniqueFd inotify_;
    std::string problem_;
    std::vector<WatchedName> watched_;
    std::vector<int> watchDescriptors_;
};

} // namespace lumora
