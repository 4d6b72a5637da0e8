#include "LocalClock.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace lumora {

LocalClockReading ReadLocalClock() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    LocalClockReading r;
    r.year = local.tm_year + 1900;
    r.month = local.tm_mon + 1;
    r.day = local.tm_mday;
    r.hour = local.tm_hour;
    r.minute = local.tm_min;
    r.second = local.tm_sec;
    r.millisecond = static_cast<int>(ts.tv_nsec / 1'000'000);
    return r;
}

// localtime_r() loads the zone once per process, and tzset() does nothing while TZ holds the
// same text as at the last load (a set TZ such as ":/etc/localtime" then never reloads).
// Switching TZ to "<+00>0", a rule string for UTC that names no file, and back makes the second
// tzset() see a new value and, since no file was in use in between, read the file afresh. TZ
// ends as the user had it, set or unset. Other threads that read TZ during these few
// microseconds may see the interim value: the clock reads the time on one thread only.
void ReloadLocalZone() {
    const char* current = std::getenv("TZ");
    const std::optional<std::string> userTz =
        current != nullptr ? std::optional<std::string>(current) : std::nullopt;
    setenv("TZ", "<+00>0", 1);
    tzset();
    if (userTz)
        setenv("TZ", userTz->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

} // namespace lumora
