#include "WallClockWaker.h"

namespace lumora {

WallTime NextMinuteBoundary(WallTime now) {
    // floor rounds towards the past also before 1970.
    return std::chrono::floor<std::chrono::minutes>(now) + std::chrono::minutes(1);
}

} // namespace lumora
