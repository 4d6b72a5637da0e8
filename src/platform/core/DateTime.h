#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace lumora {

// A local date and time as a day count: whole days since 1899-12-30, the time of day as the
// fraction (0.5 is noon). Negative values count back before that day, with a positive fraction.
using DateTime = double;

// The parts of a DateTime. `dayOfWeek` is 1 for Sunday to 7 for Saturday.
struct DateTimeParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 7;
};

// The DateTime of a calendar date and time. Out-of-range fields are not checked: callers pass
// a real date (year 1 to 9999).
DateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0);

// Splits a DateTime into its calendar parts, rounding to the nearest millisecond.
DateTimeParts DecodeDateTime(DateTime value);

// Where the program reads "now": the system's local time, or a fixed or scripted moment in
// tests.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual DateTime Now() const = 0;
    // Told that the local time zone may have changed (its file was replaced, rewritten or
    // re-pointed): the next Now() reads it again. Sources without a zone ignore it.
    virtual void ZoneChanged() const {}
};

// The system's local time, read afresh at every call. Daylight-saving changes show at once; a
// new zone shows from the first call after ZoneChanged (the owner watches the zone file, see
// WallClockWaker), so a reading costs no look at the file system.
class SystemTimeSource final : public TimeSource {
public:
    // `zonePath` is the file the C library loads the local zone from (by default the one the
    // current TZ names, see DefaultZonePath), for the owner to watch. A missing or empty path is
    // allowed: the local time is then whatever the C library makes of TZ.
    explicit SystemTimeSource(std::string zonePath = DefaultZonePath());

    // The local time now, to the millisecond. The first call of a source, and the first after
    // ZoneChanged, load the zone afresh; never fails (without a readable zone the C library
    // gives UTC).
    DateTime Now() const override;
    void ZoneChanged() const override;

    // The file the C library reads the local zone from for the current TZ: /etc/localtime when
    // TZ is unset; the path itself for ":/path" or "/path"; a zone name (with or without ":")
    // under $TZDIR, by default /usr/share/zoneinfo; "Universal" there when TZ is empty; an empty
    // string for TZ=":" (UTC without a file).
    static std::string DefaultZonePath();

    // The zone file, as given to the constructor.
    const std::string& ZonePath() const { return zonePath_; }

private:
    std::string zonePath_;
    // Set until the zone has been loaded for this source, and again by ZoneChanged.
    mutable std::atomic<bool> reloadPending_{true};
};

// A settable moment, for tests and tools.
class FixedTimeSource final : public TimeSource {
public:
    explicit FixedTimeSource(DateTime now = 0) : now_(now) {}
    DateTime Now() const override { return now_; }
    void Set(DateTime now) { now_ = now; }

private:
    DateTime now_;
};

} // namespace lumora
