#pragma once

#include "TOptionsHost.h"
#include "WindowOwnerThreadQueue.h"

#include <windows.h>

#include <functional>
#include <memory>

namespace lumora {

class TLegendForm;
class TOptForm;

// The main window's references to the options window, the about box and the legend window:
// creates them on demand (ShowOptions) and destroys them after the options window has closed.
class TOptionsWindows {
public:
    // Shows the about box modally, owned by the given window; replaceable.
    using AboutBox = std::function<void(HWND owner)>;

    explicit TOptionsWindows(std::unique_ptr<TOptionsHost> host);
    ~TOptionsWindows();
    TOptionsWindows(const TOptionsWindows&) = delete;
    TOptionsWindows& operator=(const TOptionsWindows&) = delete;

    void SetAboutBox(AboutBox about) { about_ = std::move(about); }

    // Creates the options and legend windows when missing; a visible options window only gets
    // the focus, otherwise it is filled from the settings and shown, not modally. Errors of the
    // settings store pass through (the window then stays hidden).
    void ShowOptions();
    // Closes an open options window as its close box does (the program is ending).
    void CloseOptions();
    // Hands keyboard navigation (Tab, Enter, Esc) of the open options window its message.
    // True when the message was handled.
    bool HandleDialogMessage(MSG& msg);

    TOptForm* OptForm() const { return optForm_.get(); }
    TLegendForm* LegendForm() const { return legend_.get(); }

private:
    std::unique_ptr<TOptionsHost> host_;
    std::unique_ptr<TOptForm> optForm_;
    std::unique_ptr<TLegendForm> legend_;
    AboutBox about_;
    WindowOwnerThreadQueue reaper_; // destroys the windows outside their own messages
};

} // namespace lumora
