#pragma once

#include <cstdint>

namespace lumora {

// The receiver of an icon's mouse notices from the notification area: each notice is a message
// number with two parameters, handled on the user-interface thread.
class TrayMessageWindow {
public:
    virtual ~TrayMessageWindow() = default;

    // Handles `message` with its two parameters and returns the message's result. Never throws.
    virtual std::intptr_t WindowProc(std::uint32_t message, std::uintptr_t wParam,
                                     std::intptr_t lParam) = 0;
};

} // namespace lumora
