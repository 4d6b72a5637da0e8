#pragma once

// The core's names of the mouse messages and its RGB must be declared before <windows.h>
// defines its macros of the same names.
#include "NotifyArea.h"
#include "TIcon.h"
#include "TrayHost.h"
#include "TrayMessageWindow.h"

#include <windows.h>

#include <functional>
#include <optional>

namespace lumora {

// The notification area of the Windows shell (Shell_NotifyIconW) for one icon, with the hidden
// window that receives its mouse notices (the callback message 0xB040), adds the icon again
// when the taskbar restarts ("TaskbarCreated"), and runs tasks posted from other threads on
// the user-interface thread. It is also the tray icon's host.
class ShellNotifyArea final : public NotifyArea, public TrayHost {
public:
    // Creates the hidden window. Throws std::runtime_error when it cannot be created.
    ShellNotifyArea();
    ~ShellNotifyArea() override;
    ShellNotifyArea(const ShellNotifyArea&) = delete;
    ShellNotifyArea& operator=(const ShellNotifyArea&) = delete;

    bool Notify(NotifyMessage message, const NotifyIconData& record) override;

    ScreenPoint CursorPos() const override;
    void CancelModes() override;
    void PostToUiThread(std::function<void()> task) override;
    void HandleException(std::exception_ptr error) override;

    HWND Handle() const { return hwnd_; }
    // How many times the icon was added again after a restart of the taskbar.
    int ReAdds() const { return reAdds_; }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    bool Call(DWORD message, const NotifyIconData& record);

    HWND hwnd_ = nullptr;
    UINT taskbarCreated_ = 0;
    TrayMessageWindow* receiver_ = nullptr;
    std::optional<NotifyIconData> shown_; // the record of the icon while it is meant to show
    HICON icon_ = nullptr;                // the icon the shell shows now, owned
    int reAdds_ = 0;
};

} // namespace lumora
