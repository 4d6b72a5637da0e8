#include "SystemWallClockWaker.h"

#include <sys/inotify.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <span>
#include <system_error>
#include <utility>

namespace lumora {
namespace {

std::pair<std::string, std::string> SplitPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The file a path finally names, all symlinks followed; empty when it does not exist.
std::string ResolvedPath(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr),
                                                               &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

std::string Failure(const char* call, int error) {
    return std::string(call) + ": " + std::strerror(error);
}

} // namespace

SystemWallClockWaker::SystemWallClockWaker(std::string zonePath, InotifyMaker makeInotify)
    : zonePath_(std::move(zonePath)), makeInotify_(std::move(makeInotify)),
      timer_(timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC)) {
    if (!timer_)
        throw std::system_error(errno, std::generic_category(), "timerfd_create");
    if (!makeInotify_)
        makeInotify_ = [] { return inotify_init1(IN_NONBLOCK | IN_CLOEXEC); };
    if (OpenInotify())
        WatchZone();
}

bool SystemWallClockWaker::OpenInotify() {
    if (inotify_)
        return true;
    inotify_.reset(makeInotify_());
    if (inotify_)
        return true;
    const int error = errno;
    // Without a zone file there is nothing the instance would be needed for.
    problem_ = zonePath_.empty() ? std::string() : Failure("inotify_init1", error);
    return false;
}

bool SystemWallClockWaker::RetryZoneWatch() {
    if (problem_.empty() || !OpenInotify())
        return false;
    WatchZone();
    return problem_.empty();
}

WallTime SystemWallClockWaker::Now() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return WallTime(std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec));
}

bool SystemWallClockWaker::ArmAt(WallTime deadline) {
    const auto since = deadline.time_since_epoch();
    const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
    itimerspec alarm{};
    alarm.it_value.tv_sec = static_cast<time_t>(seconds.count());
    alarm.it_value.tv_nsec = static_cast<long>((since - seconds).count());
    // An all-zero it_value would disarm the timer instead of firing at the epoch.
    if (alarm.it_value.tv_sec <= 0 && alarm.it_value.tv_nsec == 0)
        alarm.it_value.tv_nsec = 1;
    if (alarm.it_value.tv_sec < 0)
        alarm.it_value = {0, 1};
    // CANCEL_ON_SET: a step of the wall clock makes the pending read fail with ECANCELED, so a
    // set clock wakes the program at once instead of at a deadline that no longer means the
    // next minute.
    if (timerfd_settime(timer_.get(), TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &alarm,
                        nullptr) == 0)
        return true;
    // A kernel (or sandbox) without step reports still wakes the clock at the boundaries.
    return errno == EINVAL &&
           timerfd_settime(timer_.get(), TFD_TIMER_ABSTIME, &alarm, nullptr) == 0;
}

std::vector<int> SystemWallClockWaker::Descriptors() const {
    if (!inotify_)
        return {timer_.get()};
    return {timer_.get(), inotify_.get()};
}

WakeEvents SystemWallClockWaker::TakeEvents() {
    WakeEvents events;
    std::uint64_t expirations = 0;
    const ssize_t n = read(timer_.get(), &expirations, sizeof expirations);
    if (n == static_cast<ssize_t>(sizeof expirations))
        events.deadlineReached = true;
    else if (n < 0 && errno == ECANCELED)
        events.clockStepped = true;

    // Each event is at most a header and NAME_MAX + 1 bytes; read until the queue is empty.
    alignas(inotify_event) std::array<std::uint8_t, 16 * (sizeof(inotify_event) + NAME_MAX + 1)>
        buffer{};
    while (inotify_) {
        const ssize_t got = read(inotify_.get(), buffer.data(), buffer.size());
        if (got <= 0)
            break;
        if (TouchesWatchedName(std::span(buffer.data(), static_cast<std::size_t>(got)), watched_))
            events.zoneChanged = true;
    }
    if (events.zoneChanged)
        WatchZone();
    return events;
}

int SystemWallClockWaker::AddWatch(const std::string& folder) {
    const int wd =
        inotify_add_watch(inotify_.get(), folder.c_str(), ZoneFileEventMask() | IN_ONLYDIR);
    // A missing folder is watched for nothing; the user's watches all taken is a problem that
    // goes away once others free theirs.
    if (wd < 0 && (errno == ENOSPC || errno == ENOMEM) && problem_.empty())
        problem_ = Failure("inotify_add_watch", errno);
    return wd;
}

void SystemWallClockWaker::WatchZone() {
    std::vector<WatchedName> next;
    problem_.clear();
    if (!zonePath_.empty()) {
        const auto [folder, name] = SplitPath(zonePath_);
        if (const int wd = AddWatch(folder); wd >= 0)
            next.push_back({wd, name});
        // A symlinked zone (/etc/localtime -> ../usr/share/zoneinfo/Europe/Moscow) also changes
        // when the file it points to is replaced, as a zone data update does.
        const std::string target = ResolvedPath(zonePath_);
        if (!target.empty() && target != zonePath_) {
            const auto [targetFolder, targetName] = SplitPath(target);
            // The kernel gives one watch per folder: a second add returns the same descriptor.
            if (const int wd = AddWatch(targetFolder); wd >= 0)
                next.push_back({wd, targetName});
        }
    }
    // Drop the watches no longer needed; removing one queues an IN_IGNORED for a descriptor
    // that is no longer listed, so it wakes nothing.
    for (const int wd : watchDescriptors_) {
        const bool kept = std::any_of(next.begin(), next.end(),
                                      [wd](const WatchedName& w) { return w.wd == wd; });
        if (!kept)
            inotify_rm_watch(inotify_.get(), wd);
    }
    watchDescriptors_.clear();
    for (const WatchedName& w : next)
        if (std::find(watchDescriptors_.begin(), watchDescriptors_.end(), w.wd) ==
            watchDescriptors_.end())
            watchDescriptors_.push_back(w.wd);
    watched_ = std::move(next);
}

} // namespace lumora
