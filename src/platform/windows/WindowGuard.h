#pragma once

#include <windows.h>

#include <exception>
#include <string>

namespace lumora {

// The program's standard error handler: shows the message of `error` in a message box owned
// by `owner` (may be null) and returns, so that the message loop goes on. Never throws.
void ShowErrorBox(HWND owner, std::exception_ptr error);

// Runs `handler` for a window message; an exception that escapes it is shown by ShowErrorBox
// instead of leaving the window procedure. Returns false when one did.
template <class Handler>
bool GuardWindowMessage(HWND hwnd, Handler&& handler) noexcept {
    try {
        handler();
        return true;
    } catch (...) {
        ShowErrorBox(hwnd, std::current_exception());
        return false;
    }
}

} // namespace lumora
