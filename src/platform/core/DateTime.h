#pragma once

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
};

// The system's local time, read afresh at every call. Daylight-saving changes show at once, and
// so does a new zone: when the zone file is replaced, rewritten or re-pointed (a symlink), the
// next call loads it again.
class SystemTimeSource final : public TimeSource {
public:
    // Watches `zonePath`, the file the C library loads the local zone from (by default the one
    // the current TZ names, see DefaultZonePath). A missing or empty path is allowed: the local
    // time is then whatever the C library makes of TZ, and the zone is loaded again once the path
    // appears or changes.
    explicit SystemTimeSource(std::string zonePath = DefaultZonePath());

    // The local time now, to the millisecond. Costs one stat() of the zone file; never fails
    // (without a readable zone the C library gives UTC).
    DateTime Now() const override;

    // The file the C library reads the local zone from for the current TZ: /etc/localtime when
    // TZ is unset; the path itself for ":/path" or "/path"; a zone name (with or without ":")
    // under $TZDIR, by default /usr/share/zoneinfo; "Universal" there when TZ is empty; an empty
    // string for TZ=":" (UTC without a file).
    static std::string DefaultZonePath();

    // The watched zone file, as given to the constructor.
    const std::string& ZonePath() const { return zonePath_; }

private:
    // What stat() says of the zone file: any difference means it may hold another zone.
    struct ZoneFileIdentity {
        bool exists = false;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedSec = 0;
        std::int64_t modifiedNsec = 0;
        std::int64_t changedSec = 0;
        std::int64_t changedNsec = 0;
        bool operator==(const ZoneFileIdentity&) const = default;
    };

    void ReloadZoneIfChanged() const;

    std::string zonePath_;
    // The zone file as it was when the zone was last loaded; empty until the first call.
    mutable std::optional<ZoneFileIdentity> loaded_;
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
