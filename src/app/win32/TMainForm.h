#pragma once

// Core headers first: their names (RGB, the mouse messages) are macros of <windows.h>.
#include "DateTime.h"
#include "LongDateHint.h"
#include "ShellNotifyArea.h"
#include "TRxTrayIconCore.h"
#include "WindowGeometry.h"

#include "LumoraLabelWindow.h"
#include "MinuteWaker.h"
#include "Win32PopupMenu.h"

#include <windows.h>

#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace lumora {

class SettingsStore;
class SkinSelection;
class TOptionsWindows;

// The main clock window: a borderless, always-on-top tool window (no taskbar button) with a
// one-pixel raised frame around the clock, dragged with the left button, with the popup menu
// on the right button and on the tray icon. It wakes at the minute boundaries and at once when
// the clock is set or the zone changes; it keeps its position between runs. Closing it ends
// the program's message loop.
class TMainForm {
public:
    // Creates the window (hidden), loads and applies the settings, shows the current time and
    // sizes the window around the clock. A failure of the settings is kept and shown once the
    // window is up (Show). Throws std::runtime_error when the window cannot be created.
    TMainForm(SettingsStore& settings, const TimeSource& time);
    // Writes SkinsOrder, Left and Top, and frees the settings.
    ~TMainForm();
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;

    HWND Handle() const { return hwnd_; }
    // Restores the position, switches the tray icon on or off and shows the window.
    void Show();
    // The handle the message loop waits on beside its messages, and what to run when it is
    // signalled.
    HANDLE WakeHandle() const { return waker_.Handle(); }
    void Timer1Timer();

    void ApplySettings(bool atStart);
    void FitToClock();
    void ShowOptions();
    // Hands the options window's keyboard navigation its message; true when handled.
    bool HandleDialogMessage(MSG& msg);

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void CreatePopupMenu();
    void CreateTrayIcon();
    void CreateOptionsWindows();
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void RestorePosition();
    void RestorePlacement();
    void SaveFormPlacement();
    void StorePosition(POINT at);
    void ClockTick();
    void WallClockChanged();
    void PaintFrame();
    void ClockMouseDown(int x, int y);
    void ClockMouseMove(int x, int y);
    void ClockMouseUp(int x, int y);
    POINT DragTarget() const;
    void PlaceWindow(int left, int top, int width, int height, UINT flags);
    void KeepPlaceAfterShow(const WINDOWPOS& pos);
    void PopupAt(int x, int y);
    void mnShowtrayiconClick();
    void mnShowDateClick();
    void Close1Click();
    RECT WindowRect() const;
    Rect ScreenFor(const Rect& window) const;

    SettingsStore& settings_;
    const TimeSource& time_;
    HWND hwnd_ = nullptr;
    std::unique_ptr<LumoraLabelWindow> clock_;
    std::unique_ptr<Win32PopupMenu> popupMenu1_;
    std::unique_ptr<ShellNotifyArea> notifyArea_;
    std::unique_ptr<TRxTrayIconCore> rxTrayIcon_;
    std::unique_ptr<SkinSelection> skins_;
    std::unique_ptr<TOptionsWindows> options_;
    MinuteWaker waker_;

    int dragOriginX_ = 0;
    int dragOriginY_ = 0;
    bool dragging_ = false;
    AnchorCorner anchorCorner_ = acTopLeft;
    std::string skinsOrderText_;
    std::string hint_;
    std::exception_ptr startFailure_;
    std::optional<POINT> closedAt_;
    bool placementSaved_ = false;
    // Where this program last put the window, and when it was shown: see KeepPlaceAfterShow.
    bool placing_ = false;
    POINT placedAt_{};
    DWORD shownAtTick_ = 0;
    int placeRestores_ = 0;
};

} // namespace lumora
