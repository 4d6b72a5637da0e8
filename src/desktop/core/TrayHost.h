#pragma once

#include <exception>
#include <functional>

namespace lumora {

// The mouse buttons that reach a tray icon's click handler.
enum class TrayMouseButton { mbLeft, mbRight, mbMiddle };

// A point in screen pixels.
struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// The services of the user-interface side that a tray icon relies on.
class TrayHost {
public:
    virtual ~TrayHost() = default;

    // The mouse pointer's position in screen coordinates.
    virtual ScreenPoint CursorPos() const = 0;
    // Ends the mouse capture or open drop-down of the active window's focused control, before
    // a popup menu opens.
    virtual void CancelModes() = 0;
    // Runs `task` later on the user-interface thread. Safe to call from any thread; a task
    // whose receiver is gone by then may be dropped.
    virtual void PostToUiThread(std::function<void()> task) = 0;
    // Shows an exception that escaped a click handler; the program goes on.
    virtual void HandleException(std::exception_ptr error) = 0;
};

} // namespace lumora
