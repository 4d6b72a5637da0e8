#include "LocalClock.h"

#include <windows.h>

namespace lumora {

LocalClockReading ReadLocalClock() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    LocalClockReading r;
    r.year = now.wYear;
    r.month = now.wMonth;
    r.day = now.wDay;
    r.hour = now.wHour;
    r.minute = now.wMinute;
    r.second = now.wSecond;
    r.millisecond = now.wMilliseconds;
    return r;
}

// GetLocalTime follows a change of the time zone at once; nothing is cached here.
void ReloadLocalZone() {}

} // namespace lumora
