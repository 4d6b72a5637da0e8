#pragma once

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

// The system's local time, read afresh at every call, so time-zone and daylight-saving changes
// show at once.
class SystemTimeSource final : public TimeSource {
public:
    DateTime Now() const override;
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
