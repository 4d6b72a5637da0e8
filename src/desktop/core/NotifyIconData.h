#pragma once

#include <cstdint>
#include <string>

namespace lumora {

class TIcon;
class TrayMessageWindow;

// The operations of the notification area on one icon.
enum class NotifyMessage { nimAdd, nimModify, nimDelete };

inline constexpr std::uint32_t NIF_MESSAGE = 0x1;
inline constexpr std::uint32_t NIF_ICON = 0x2;
inline constexpr std::uint32_t NIF_TIP = 0x4;

// The message the notification area sends to an icon's window for every mouse action on it;
// the mouse message itself travels in lParam.
inline constexpr std::uint32_t TrayCallbackMessage = 0xB040;
inline constexpr std::intptr_t WM_LBUTTONUP = 0x202;
inline constexpr std::intptr_t WM_LBUTTONDBLCLK = 0x203;
inline constexpr std::intptr_t WM_RBUTTONUP = 0x205;
inline constexpr std::intptr_t WM_MBUTTONUP = 0x208;

// The most characters a tooltip carries; longer hints are cut.
inline constexpr std::size_t kMaxTipChars = 63;

// The record passed with every notification-area call: which icon, where its mouse notices go,
// and what it shows. The tip is UTF-8 text of at most kMaxTipChars characters.
struct NotifyIconData {
    std::uint32_t cbSize = 88;
    TrayMessageWindow* hWnd = nullptr;
    std::uint32_t uID = 0;
    std::uint32_t uFlags = 0;
    std::uint32_t uCallbackMessage = 0;
    // The icon to show; valid only for the duration of the call.
    const TIcon* hIcon = nullptr;
    std::string szTip;

    bool operator==(const NotifyIconData&) const = default;
};

} // namespace lumora
