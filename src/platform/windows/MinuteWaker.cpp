#include "MinuteWaker.h"

#include "WallClockWaker.h"

#include <chrono>
#include <stdexcept>

namespace lumora {
namespace {

// 100-nanosecond intervals from 1601-01-01 (FILETIME's epoch) to 1970-01-01.
constexpr long long kFileTimeEpochOffset = 116444736000000000LL;

} // namespace

MinuteWaker::MinuteWaker() : timer_(CreateWaitableTimerW(nullptr, FALSE, nullptr)) {
    if (!timer_)
        throw std::runtime_error("Cannot create the minute timer");
}

bool MinuteWaker::ArmNextMinute() {
    const auto now =
        std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now());
    const WallTime next = NextMinuteBoundary(WallTime(now.time_since_epoch()));
    LARGE_INTEGER due;
    // A positive due time is an absolute moment of the wall clock, so a set of the clock moves
    // the wake with it.
    due.QuadPart = next.time_since_epoch().count() / 100 + kFileTimeEpochOffset;
    return SetWaitableTimer(timer_.Get(), &due, 0, nullptr, nullptr, FALSE) != FALSE;
}

} // namespace lumora
