#pragma once

namespace lumora {

// The system's wall clock in local time, as the operating system gives it. SystemTimeSource
// reads it; each platform's backend (platform/linux, platform/windows) provides it.
struct LocalClockReading {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// The local date and time now, to the millisecond. Never fails.
LocalClockReading ReadLocalClock();

// Makes the next ReadLocalClock use the local time zone as it is now defined (its file may
// have been replaced). Callers serialise their reloads (SystemTimeSource holds one lock).
void ReloadLocalZone();

} // namespace lumora
