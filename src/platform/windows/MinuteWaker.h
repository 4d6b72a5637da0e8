#pragma once

#include "UniqueHandles.h"

#include <windows.h>

namespace lumora {

// Wakes an idle clock at the next minute boundary of the wall clock: a waitable timer set to
// that absolute moment, for the message loop to wait on beside its messages. A set of the
// clock or a change of the zone arrive as window messages (WM_TIMECHANGE, WM_SETTINGCHANGE);
// their handler re-arms. No periodic timer runs.
class MinuteWaker {
public:
    // Throws std::runtime_error when the timer cannot be made.
    MinuteWaker();

    // The handle that is signalled at the armed moment.
    HANDLE Handle() const { return timer_.Get(); }
    // Arms the timer for the first minute boundary after now. False when it could not be set.
    bool ArmNextMinute();

private:
    UniqueHandle timer_;
};

} // namespace lumora
