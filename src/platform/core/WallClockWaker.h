#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace lumora {

// A moment of the wall clock (CLOCK_REALTIME): nanoseconds since 1970-01-01 00:00 UTC.
using WallTime = std::chrono::sys_time<std::chrono::nanoseconds>;

// What woke the program. Several can come together.
struct WakeEvents {
    bool deadlineReached = false; // the armed moment has come
    bool clockStepped = false;    // the wall clock was set (an NTP step, a manual set, a resume)
    bool zoneChanged = false; // the local time zone's file was replaced, rewritten or re-pointed
    bool Any() const { return deadlineReached || clockStepped || zoneChanged; }
};

// Wakes a sleeping program when what a clock shows can change: at an armed moment of the wall
// clock, at once when the wall clock is set, and at once when the local time zone changes. The
// program waits for any of Descriptors() to become readable (poll, or its event loop's socket
// notifiers) and then asks TakeEvents what happened; nothing here blocks.
class WallClockWaker {
public:
    virtual ~WallClockWaker() = default;

    // The wall clock now.
    virtual WallTime Now() const = 0;
    // Arms the alarm for `deadline`, replacing the one armed before; a deadline already past
    // fires at once. A wall-clock step is reported whether or not an alarm is armed, from the
    // first ArmAt on. Returns false when the alarm could not be armed.
    virtual bool ArmAt(WallTime deadline) = 0;
    // The descriptors that become readable when something happened.
    virtual std::vector<int> Descriptors() const = 0;
    // Reads what is pending on every descriptor, without blocking. An alarm that fired or a
    // step is reported once; after a step the alarm must be armed again.
    virtual WakeEvents TakeEvents() = 0;

    // Why the time zone is not followed now (the system gave no watch, e.g. "inotify_init1:
    // Too many open files"); empty when it is followed, or when there is nothing to follow.
    virtual std::string ZoneWatchProblem() const { return {}; }
    // Tries again to set up the zone's watch that ZoneWatchProblem names. Returns true when it
    // is set up now; Descriptors() may then list one more. False when nothing changed.
    virtual bool RetryZoneWatch() { return false; }
};

// The first minute boundary of the wall clock strictly after `now`. Every zone in use today is
// a whole number of minutes from UTC, so the local minute turns at the same moment.
WallTime NextMinuteBoundary(WallTime now);

} // namespace lumora
