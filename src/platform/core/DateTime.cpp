#include "DateTime.h"

#include "LocalClock.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace lumora {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;
// Days from 1899-12-30 to 1970-01-01.
constexpr std::int64_t kUnixEpochDays = 25'569;

// Howard Hinnant's days_from_civil, shifted to the 1899-12-30 epoch.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + kUnixEpochDays;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468 - kUnixEpochDays;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Serialises the zone checks of all sources, since a reload briefly changes the process's TZ.
std::mutex& ZoneReloadMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

DateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                        int millisecond) {
    const std::int64_t days = DaysFromCivil(year, month, day);
    const double time = ((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond;
    return static_cast<double>(days) + time / static_cast<double>(kMsPerDay);
}

DateTimeParts DecodeDateTime(DateTime value) {
    DateTimeParts p;
    if (!std::isfinite(value))
        return p;
    // Whole milliseconds since the epoch, the fraction always counted forward from midnight.
    std::int64_t days = static_cast<std::int64_t>(std::floor(value));
    std::int64_t ms = std::llround((value - static_cast<double>(days)) * kMsPerDay);
    if (ms >= kMsPerDay) {
        ++days;
        ms -= kMsPerDay;
    }
    CivilFromDays(days, p.year, p.month, p.day);
    p.hour = static_cast<int>(ms / 3'600'000);
    p.minute = static_cast<int>(ms / 60'000 % 60);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.millisecond = static_cast<int>(ms % 1000);
    // 1899-12-30 was a Saturday (7).
    p.dayOfWeek = static_cast<int>(((days % 7) + 7 + 6) % 7) + 1;
    return p;
}

SystemTimeSource::SystemTimeSource(std::string zonePath) : zonePath_(std::move(zonePath)) {}

std::string SystemTimeSource::DefaultZonePath() {
    const char* tz = std::getenv("TZ");
    if (tz == nullptr)
        return "/etc/localtime";
    std::string_view name = tz;
    if (name.empty())
        name = "Universal";
    else if (name.front() == ':')
        name.remove_prefix(1);
    if (name.empty() || name.front() == '/')
        return std::string(name);
    const char* dir = std::getenv("TZDIR");
    std::string path = dir != nullptr && *dir != '\0' ? dir : "/usr/share/zoneinfo";
    path += '/';
    path += name;
    return path;
}

void SystemTimeSource::ZoneChanged() const {
    reloadPending_ = true;
}

DateTime SystemTimeSource::Now() const {
    // The first call of each source reloads too: the zone may have been loaded, by anyone in
    // the process, before the file last changed. Cleared before the reload, so a change that
    // lands in between shows at the next call.
    if (reloadPending_.exchange(false)) {
        const std::lock_guard lock(ZoneReloadMutex());
        ReloadLocalZone();
    }
    const LocalClockReading now = ReadLocalClock();
    return EncodeDateTime(now.year, now.month, now.day, now.hour, now.minute, now.second,
                          now.millisecond);
}

} // namespace lumora
