/*
 * Runs the clock's main window on Win32: a topmost tool window that owns the clock label child,
 * the popup menu, the tray icon and the options windows, with one window procedure that routes
 * every message to Handle. The constructor creates these parts, then FormCreate loads and applies
 * the settings and keeps any failure instead of throwing. Show restores the stored placement and
 * position, shows the window without activating it, arms the minute waker and posts the kept
 * failure so it is shown from the message loop. Every move goes through PlaceWindow, which records
 * where the window went so that KeepPlaceAfterShow can undo moves made by others soon after the
 * show. Closing saves the placement, and the destructor writes the skin order and the settings.
 */
#include "TMainForm.h"

#include "FileSystem.h"
#include "LinkAddresses.h"
#include "LocalClock.h"
#include "RegistryIniFile.h"
#include "SettingsStore.h"
#include "SkinSelection.h"
#include "StepGuard.h"
#include "TMainWindowOptionsHost.h"
#include "TOptionsWindows.h"
#include "Texts.h"
#include "TrayIcons.h"
#include "WideText.h"
#include "WindowClass.h"
#include "WindowGuard.h"

#include <windowsx.h>

#include <cstdio>
#include <stdexcept>

namespace lumora {
namespace {

constexpr wchar_t kClassName[] = L"TMainForm";
// Shows a failure of the start once the window is up, from the message loop.
constexpr UINT kShowStartFailure = WM_APP + 1;
// Posted by KeepPlaceAfterShow; the handler moves the window back to placedAt_ from the message
// loop, outside the position notification that saw the move.
constexpr UINT kRestorePlace = WM_APP + 2;
// How long after the window is shown a move it did not make is undone.
constexpr DWORD kPlaceSettleMs = 2000;
// A cap on undone moves, so that a window manager that insists on its own place cannot start an
// endless back-and-forth.
constexpr int kMaxPlaceRestores = 3;

// Indexes of the popup menu's items in the order CreatePopupMenu adds them; SetChecked and Checked
// rely on this order.
enum MenuItem { miOptions1, miShowtrayicon, miShowDate, miClose1 };

// On Windows a wchar_t holds one UTF-16 unit, so copying the units one by one gives the wide
// string.
std::wstring Wide(std::string_view utf8) {
    const std::u16string w = Utf8ToUtf16(utf8);
    return std::wstring(w.begin(), w.end());
}

// Both types hold left, top, right and bottom, so the copy goes field by field.
Rect ToRect(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

} // namespace

TMainForm::TMainForm(SettingsStore& settings, const TimeSource& time)
    : settings_(settings), time_(time) {
    // A function-local static, so the class is registered once however many forms are made; a
    // failed registration stays 0, and every later construction throws as well.
    static const ATOM atom =
        RegisterWindowClass(kClassName, &TMainForm::WindowProc, {.programIcon = true});
    if (atom == 0)
        throw std::runtime_error("Cannot register the main window's class");
    // A tool window has no taskbar button; the system menu style gives Alt+F4.
    hwnd_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, L"Lumora Clock",
                            WS_POPUP | WS_SYSMENU, 259, 141, 292, 133, nullptr, nullptr,
                            GetModuleHandleW(nullptr), this);
    // The assignment overwrites the handle that WindowProc stored at WM_NCCREATE, so a creation
    // that fails after that message still leaves hwnd_ null and throws here.
    if (hwnd_ == nullptr)
        throw std::runtime_error("Cannot create the main window");

    // The clock child passes its presses, moves, double clicks and context menus to the form; the
    // drag, the menu and the options are all handled here.
    LumoraLabelWindow::Handlers handlers;
    handlers.mouseDown = [this](int x, int y) { ClockMouseDown(x, y); };
    handlers.mouseMove = [this](int x, int y) { ClockMouseMove(x, y); };
    handlers.mouseUp = [this](int x, int y) { ClockMouseUp(x, y); };
    handlers.dblClick = [this] { ShowOptions(); };
    handlers.contextMenu = [this](int x, int y) { PopupAt(x, y); };
    clock_ = std::make_unique<LumoraLabelWindow>(hwnd_, time_, std::move(handlers));
    TLumoraLabel& label = clock_->Label();
    // Defaults until the settings are applied: full time, no date and gaps of 3 pixels on every
    // side.
    label.SetTimeFormat(tfFull);
    label.SetDateFormat(dfNone);
    label.SetLeftGap(3);
    label.SetRightGap(3);
    label.SetTopGap(3);
    label.SetBottomGap(3);
    label.SetInterval(3);

    // The order matters: the tray icon takes the popup menu, so the menu must exist first, and
    // FormCreate needs the clock, the tray icon and the skin selection.
    CreatePopupMenu();
    CreateTrayIcon();
    CreateOptionsWindows();
    skins_ = std::make_unique<SkinSelection>(settings_, time_);
    // The failure is kept rather than thrown, so the window still exists and Show can post the
    // failure to be shown.
    try {
        FormCreate();
    } catch (...) {
        startFailure_ = std::current_exception();
    }
}

// A failure in FormDestroy is shown with no owner window. The children are released before the
// main window goes, and GWLP_USERDATA is cleared so that messages sent during DestroyWindow reach
// DefWindowProcW instead of a form being torn down.
TMainForm::~TMainForm() {
    try {
        FormDestroy();
    } catch (...) {
        ShowErrorBox(nullptr, std::current_exception());
    }
    options_.reset();
    rxTrayIcon_.reset();
    clock_.reset();
    if (hwnd_ != nullptr && IsWindow(hwnd_)) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

// The item order must match the MenuItem enum; the tab before Alt+F4 puts the shortcut text in the
// menu's right-hand column.
void TMainForm::CreatePopupMenu() {
    std::vector<Win32PopupMenu::Item> items;
    items.push_back({Wide(Text(TextId::MenuOptions)), [this] { ShowOptions(); }});
    items.push_back({Wide(Text(TextId::MenuTrayIcon)), [this] { mnShowtrayiconClick(); }});
    items.push_back({Wide(Text(TextId::MenuShowDate)), [this] { mnShowDateClick(); }});
    items.push_back({Wide(Text(TextId::MenuExit)) + L"\tAlt+F4", [this] { Close1Click(); }});
    popupMenu1_ = std::make_unique<Win32PopupMenu>(hwnd_, std::move(items), miOptions1);
    // Checked until ApplySettings sets the mark from ShowTrayIcon.
    popupMenu1_->SetChecked(miShowtrayicon, true);
}

void TMainForm::CreateTrayIcon() {
    // A single notify-area object serves as both of the interfaces that TRxTrayIconCore takes.
    notifyArea_ = std::make_unique<ShellNotifyArea>();
    rxTrayIcon_ = std::make_unique<TRxTrayIconCore>(*notifyArea_, *notifyArea_);
    // Off until the show switches it on from the settings.
    rxTrayIcon_->SetActive(false);
    rxTrayIcon_->SetPopupMenu(popupMenu1_.get());
    rxTrayIcon_->SetIcon(LumoraTrayIcon());
    // Any click on the tray icon, whatever the button, opens the same popup at the click's screen
    // point.
    rxTrayIcon_->SetOnClick([this](TrayMouseButton, ScreenPoint at) { PopupAt(at.x, at.y); });
}

void TMainForm::FormCreate() {
    // Every step runs; the first failure (a settings error) is reported once the window is up.
    StepGuard steps;
    steps.Run([&] { settings_.LoadSettings(); });
    // When loading failed, ApplySettings is skipped and the clock keeps the constructor's
    // defaults.
    if (settings_.Loaded())
        steps.Run([&] { ApplySettings(true); });
    steps.Run([&] { ClockTick(); });
    // The clock sits at 1,1 inside the window, which leaves the one-pixel frame that PaintFrame
    // draws; FitToClock then sizes the window around it.
    SetWindowPos(clock_->Handle(), nullptr, 1, 1, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    FitToClock();
    steps.Run([&] { skins_->ArmHourlyChange(); });
    // Rethrows the first recorded failure after every step has run; the constructor keeps it for
    // Show.
    steps.RethrowFirst();
}

// FormShow runs guarded, so a failure in it is shown and the show goes on. The tick count is taken
// before ShowWindow, so moves that the show itself causes fall inside KeepPlaceAfterShow's settle
// time.
void TMainForm::Show() {
    GuardWindowMessage(hwnd_, [this] { FormShow(); });
    shownAtTick_ = GetTickCount();
    // SW_SHOWNOACTIVATE leaves the focus in whatever window had it.
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    UpdateWindow(hwnd_);
    waker_.ArmNextMinute();
    // Posted rather than shown here, so the error box appears from the message loop with the
    // window already visible.
    if (startFailure_)
        PostMessageW(hwnd_, kShowStartFailure, 0, 0);
}

void TMainForm::FormShow() {
    StepGuard steps;
    steps.Run([&] { RestorePlacement(); });
    steps.Run([&] { RestorePosition(); });
    // The window is refitted after the move, so it matches the current clock and is pulled back
    // onto its screen.
    FitToClock();
    steps.RethrowFirst();
}

// Expects the stored normal rectangle as "left,top,right,bottom". Any other text, including the
// empty default for a missing value, leaves the placement as it is.
void TMainForm::RestorePlacement() {
    if (!settings_.Loaded())
        return;
    // The stored placement comes first; the window's own rules below then give its place.
    const std::string norm =
        settings_.SettingsRegistry().ReadString(kPlacementSection, kPlacementNormPosValue, "");
    RECT r{};
    if (std::sscanf(norm.c_str(), "%ld,%ld,%ld,%ld", &r.left, &r.top, &r.right, &r.bottom) != 4)
        return;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(hwnd_, &placement))
        return;
    placement.rcNormalPosition = r;
    // SW_HIDE keeps the window hidden; Show makes it visible afterwards with SW_SHOWNOACTIVATE.
    placement.showCmd = SW_HIDE;
    SetWindowPlacement(hwnd_, &placement);
}

void TMainForm::RestorePosition() {
    if (!settings_.Loaded())
        return;
    // The tray icon is switched on or off here at the show, because ApplySettings skips it at
    // start.
    rxTrayIcon_->SetActive(settings_.ShowTrayIcon().Value);
    const RECT current = WindowRect();
    const Rect primary{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // The default place comes from the shared RestorePosition with no stored coordinates, for the
    // window's current size on the primary screen; it is used when Left or Top cannot be read.
    const Point def =
        lumora::RestorePosition(std::nullopt, std::nullopt, current.right - current.left,
                                current.bottom - current.top, primary);
    StepGuard steps;
    int left = def.x;
    int top = def.y;
    TRegistryIniFile& reg = settings_.SettingsRegistry();
    // Each read is a separate step, so a bad Left still lets Top and the skin order be read, and a
    // failed read keeps the default.
    steps.Run([&] { left = reg.ReadInteger(kCommonSection, kLeftValue, def.x); });
    steps.Run([&] { top = reg.ReadInteger(kCommonSection, kTopValue, def.y); });
    PlaceWindow(left, top, 0, 0, SWP_NOSIZE);
    // Set to the default first, so that a failed read still leaves a valid order for FormDestroy
    // to write.
    skinsOrderText_ = std::string(kSkinsOrderDefault);
    steps.Run([&] {
        skinsOrderText_ = reg.ReadString(kCommonSection, kSkinsOrderValue, kSkinsOrderDefault);
    });
    steps.RethrowFirst();
}

RECT TMainForm::WindowRect() const {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return r;
}

Rect TMainForm::ScreenFor(const Rect& window) const {
    // The monitor that holds the window (the nearest when none does), so the clock can live on
    // any of several screens; with one screen this is the whole primary screen.
    const RECT r{window.left, window.top, window.right, window.bottom};
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // When GetMonitorInfoW fails, the primary screen's size from the system metrics is used
    // instead.
    if (GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTOPRIMARY), &info))
        return ToRect(info.rcMonitor);
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// The clock's left offset and size go to the shared FitToClock together with the anchor corner and
// the window's screen. PlaceWindow runs only when the result differs from the current rectangle,
// but the frame is repainted every time.
void TMainForm::FitToClock() {
    const Rect current = ToRect(WindowRect());
    const ClockBox clock{clock_->Left(), clock_->CurrentWidth(), clock_->CurrentHeight()};
    const Rect fitted = lumora::FitToClock(current, clock, anchorCorner_, ScreenFor(current));
    if (fitted != current)
        PlaceWindow(fitted.left, fitted.top, fitted.Width(), fitted.Height(), 0);
    InvalidateRect(hwnd_, nullptr, FALSE);
}

// Each guarded step runs even when an earlier one failed, and the first failure is rethrown only
// after FitToClock.
void TMainForm::ApplySettings(bool atStart) {
    StepGuard steps;
    steps.Run([&] { settings_.UpdateAutostart(); });
    // At start the tray icon is left to RestorePosition during the show.
    if (!atStart)
        rxTrayIcon_->SetActive(settings_.ShowTrayIcon().Value);
    popupMenu1_->SetChecked(miShowtrayicon, settings_.ShowTrayIcon().Value);
    TLumoraLabel& label = clock_->Label();
    label.SetTimeFormat(settings_.AMPMTimeFormat().Value ? tfPMAM : tfFull);
    const bool showDate = settings_.ShowDate().Value;
    // No date when ShowDate is off; otherwise the date goes left of the time when PosDate is set
    // and below it when it is not.
    label.SetDateFormat(!showDate ? dfNone : settings_.PosDate().Value ? dfLeft : dfBottom);
    popupMenu1_->SetChecked(miShowDate, showDate);
    label.SetLeftGap(settings_.LeftGap().Value);
    label.SetRightGap(settings_.RightGap().Value);
    label.SetBottomGap(settings_.BottomGap().Value);
    label.SetTopGap(settings_.TopGap().Value);
    // The start-up pick comes before CurrentSkin is read, so the label loads the skin just picked.
    if (atStart)
        steps.Run([&] { skins_->StartupSkinPick(); });
    label.SetBitmapFullPath(settings_.CurrentSkin().Value);
    FitToClock();
    steps.RethrowFirst();
}

void TMainForm::Timer1Timer() {
    // Armed first, so that a tick that fails still leaves the clock waking at the next minute.
    waker_.ArmNextMinute();
    ClockTick();
    const RECT r = WindowRect();
    // The window should be the clock's left offset plus its width plus 1 wide, and its height plus
    // 2 tall; e.g. a clock at left 1 that is 100 wide and 40 high expects a 102 by 42 window. Any
    // mismatch, such as the time text changing width, leads to a refit.
    if (clock_->Left() + clock_->CurrentWidth() + 1 != r.right - r.left ||
        clock_->CurrentHeight() + 2 != r.bottom - r.top)
        FitToClock();
}

void TMainForm::ClockTick() {
    TLumoraLabel& label = clock_->Label();
    const DateTime now = time_.Now();
    // Only under smHourlyRandom with loaded settings; HourlySkinCheck gives a path only when a new
    // skin is due, and the window is refitted to that skin's size.
    if (settings_.Loaded() && settings_.SkinMethod() == TSelectSkinMethod::smHourlyRandom) {
        if (const auto skin = skins_->HourlySkinCheck(now, label.BitmapFullPath())) {
            label.SetBitmapFullPath(*skin);
            FitToClock();
        }
    }
    label.SetDateTime(now);
    const std::string hint = LongDateHint(now, TextLanguage());
    // The hint is rebuilt at every tick but pushed to the tray and the tooltip only when its text
    // differs from the last one pushed.
    if (hint != hint_) {
        hint_ = hint;
        rxTrayIcon_->SetHint(hint);
        clock_->SetTooltip(Wide(hint));
    }
}

void TMainForm::WallClockChanged() {
    // The clock was set or the zone changed: show the new time now, and wake at the new next
    // minute.
    ReloadLocalZone();
    // The zone is refreshed before Timer1Timer ticks and re-arms the waker, so the time shown and
    // the next wake-up both use the new zone.
    time_.ZoneChanged();
    Timer1Timer();
}

// Paints only the one-pixel frame, since the clock child covers the rest; WM_ERASEBKGND returns 1,
// so no background is erased beneath it.
void TMainForm::PaintFrame() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT r{};
    GetClientRect(hwnd_, &r);
    const int w = r.right;
    const int h = r.bottom;
    if (w > 0 && h > 0) {
        // The raised frame: highlight on the top and left edges, shadow on the bottom and right
        // ones; the shadow owns the bottom-right corner pixels, the highlight the top-left ones.
        const COLORREF highlight = 0x00FFFFFF;
        const COLORREF shadow = 0x00808080;
        auto fill = [dc](int x, int y, int fw, int fh, COLORREF color) {
            const RECT box{x, y, x + fw, y + fh};
            SetBkColor(dc, color);
            // ETO_OPAQUE with no text fills the rectangle in the background colour, which fills it
            // without creating a brush.
            ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &box, nullptr, 0, nullptr);
        };
        fill(0, 0, w, 1, highlight);
        fill(0, 0, 1, h, highlight);
        fill(0, h - 1, w, 1, shadow);
        fill(w - 1, 0, 1, h, shadow);
    }
    EndPaint(hwnd_, &ps);
}

void TMainForm::ClockMouseDown(int x, int y) {
    // Capturing on the clock child keeps the moves and the release coming to it even when the
    // pointer leaves the window during a drag.
    SetCapture(clock_->Handle());
    dragOriginX_ = x;
    dragOriginY_ = y;
    dragging_ = true;
}

// The window's place follows from the pointer's screen position and the press point, so a
// position of the window that the system has not yet confirmed never makes it jump.
POINT TMainForm::DragTarget() const {
    POINT cursor{};
    GetCursorPos(&cursor);
    const int clockLeft = clock_->Left();
    // Subtracting the clock's left offset and the frame's one-pixel top turns the press point into
    // window coordinates; e.g. cursor 500,300, press 20,10 and clock left 1 give the window
    // 479,289.
    return {cursor.x - dragOriginX_ - clockLeft, cursor.y - dragOriginY_ - 1};
}

void TMainForm::ClockMouseMove(int, int) {
    if (!dragging_)
        return;
    const POINT to = DragTarget();
    PlaceWindow(to.x, to.y, 0, 0, SWP_NOSIZE);
}

void TMainForm::ClockMouseUp(int, int) {
    if (!dragging_)
        return;
    dragging_ = false;
    ReleaseCapture();
    const POINT dropped = DragTarget();
    PlaceWindow(dropped.x, dropped.y, 0, 0, SWP_NOSIZE);
    const RECT r = WindowRect();
    // Built from the dropped point and the current size rather than read back, so the anchor is
    // chosen for the intended place even when the system put the window elsewhere.
    const Rect window{dropped.x, dropped.y, dropped.x + (r.right - r.left),
                      dropped.y + (r.bottom - r.top)};
    // The corner chosen here is the one that FitToClock keeps fixed when the clock's size changes
    // later.
    anchorCorner_ = lumora::ChooseAnchorCorner(window, ScreenFor(window));
    // Stored at once: a session that ends without an orderly exit keeps the place.
    StorePosition(dropped);
}

// placing_ marks the form's own moves, so KeepPlaceAfterShow ignores the position notification
// that SetWindowPos sends during the call. placedAt_ is read back afterwards, so it holds where
// the system actually put the window.
void TMainForm::PlaceWindow(int left, int top, int width, int height, UINT flags) {
    placing_ = true;
    SetWindowPos(hwnd_, nullptr, left, top, width, height, flags | SWP_NOZORDER | SWP_NOACTIVATE);
    placing_ = false;
    const RECT r = WindowRect();
    placedAt_ = {r.left, r.top};
}

// Only this program moves its window, but a desktop that takes the window over as it appears
// (a window manager under Wine) may report it somewhere else for a moment, and then presses
// on the clock miss it: for a short time after the show such a move is undone, a few times
// at most.
void TMainForm::KeepPlaceAfterShow(const WINDOWPOS& pos) {
    // Ignored: the form's own moves, moves during a drag, changes with no move, and everything
    // before Show has set shownAtTick_.
    if (placing_ || dragging_ || (pos.flags & SWP_NOMOVE) != 0 || shownAtTick_ == 0)
        return;
    // The unsigned DWORD subtraction stays correct across the wrap of the tick counter.
    if (GetTickCount() - shownAtTick_ > kPlaceSettleMs || placeRestores_ >= kMaxPlaceRestores)
        return;
    if (pos.x == placedAt_.x && pos.y == placedAt_.y)
        return;
    ++placeRestores_;
    // Posted so that the move back does not run inside the position notification that reported the
    // move.
    PostMessageW(hwnd_, kRestorePlace, 0, 0);
}

void TMainForm::StorePosition(POINT at) {
    if (!settings_.Loaded())
        return;
    TRegistryIniFile& reg = settings_.SettingsRegistry();
    reg.WriteInteger(kCommonSection, kLeftValue, at.x);
    reg.WriteInteger(kCommonSection, kTopValue, at.y);
}

void TMainForm::PopupAt(int x, int y) {
    popupMenu1_->Popup(x, y);
}

void TMainForm::CreateOptionsWindows() {
    TMainWindowOptionsHost::MainWindow main;
    // The host reaches the form and its clock only through these lambdas, which capture this; the
    // destructor resets the options windows before the clock.
    main.clockSkinPath = [this] { return clock_->Label().BitmapFullPath(); };
    main.setClockSkinPath = [this](const std::string& path) {
        clock_->Label().SetBitmapFullPath(path);
    };
    main.fitToClock = [this] { FitToClock(); };
    main.applySettings = [this](bool atStart) { ApplySettings(atStart); };
    main.clockHasMarkerGlyphs = [this] { return clock_->Label().HasMarkerGlyphs(); };
    main.shownSkin = [this] { return clock_->Label().SaveShownSkin(); };
    main.showAgain = [this](TLumoraLabel::ShownSkin skin) {
        clock_->Label().RestoreShownSkin(std::move(skin));
        FitToClock();
    };
    // The options windows get their own host, built on the same settings store as the form.
    options_ = std::make_unique<TOptionsWindows>(std::make_unique<TMainWindowOptionsHost>(
        settings_, std::move(main),
        AddressFiles(settings_.Places().dataHome, {}, ExecutableDirectory())));
}

void TMainForm::ShowOptions() {
    // Guarded, so a failure while opening the options is shown instead of escaping the caller.
    GuardWindowMessage(hwnd_, [this] { options_->ShowOptions(); });
}

bool TMainForm::HandleDialogMessage(MSG& msg) {
    // Lets the message loop hand a message to the options windows; false when they are absent or
    // do not take it.
    return options_ && options_->HandleDialogMessage(msg);
}

void TMainForm::mnShowtrayiconClick() {
    const bool checked = !popupMenu1_->Checked(miShowtrayicon);
    popupMenu1_->SetChecked(miShowtrayicon, checked);
    rxTrayIcon_->SetActive(checked);
    // Saves Active() after SetActive rather than the check mark, so the stored value follows the
    // icon's own state.
    settings_.ShowTrayIcon().SetVal(rxTrayIcon_->Active());
}

void TMainForm::mnShowDateClick() {
    const bool checked = !popupMenu1_->Checked(miShowDate);
    popupMenu1_->SetChecked(miShowDate, checked);
    settings_.ShowDate().SetVal(checked);
    // The same date rule as in ApplySettings, applied to the value just stored; the refit makes
    // room for the date or takes the room away.
    clock_->Label().SetDateFormat(!settings_.ShowDate().Value ? dfNone
                                  : settings_.PosDate().Value ? dfLeft
                                                              : dfBottom);
    FitToClock();
}

void TMainForm::Close1Click() {
    // Posted, so the close runs through WM_CLOSE after the menu has finished.
    PostMessageW(hwnd_, WM_CLOSE, 0, 0);
}

void TMainForm::SaveFormPlacement() {
    // placementSaved_ makes this run once: WM_CLOSE calls it first, and the later call from
    // FormDestroy then does nothing.
    if (!settings_.Loaded() || placementSaved_)
        return;
    placementSaved_ = true;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(hwnd_, &placement))
        return;
    TRegistryIniFile& reg = settings_.SettingsRegistry();
    // Formats four numbers as "a,b,c,d", the text that RestorePlacement parses back for the normal
    // position.
    const auto four = [](long a, long b, long c, long d) {
        char text[64];
        std::snprintf(text, sizeof text, "%ld,%ld,%ld,%ld", a, b, c, d);
        return std::string(text);
    };
    reg.WriteInteger(kPlacementSection, kPlacementFlagsValue,
                     static_cast<std::int32_t>(placement.flags));
    reg.WriteInteger(kPlacementSection, kPlacementShowCmdValue,
                     static_cast<std::int32_t>(placement.showCmd));
    reg.WriteString(kPlacementSection, kPlacementMinMaxPosValue,
                    four(placement.ptMinPosition.x, placement.ptMinPosition.y,
                         placement.ptMaxPosition.x, placement.ptMaxPosition.y));
    const RECT& n = placement.rcNormalPosition;
    reg.WriteString(kPlacementSection, kPlacementNormPosValue,
                    four(n.left, n.top, n.right, n.bottom));
    reg.WriteBool(kPlacementSection, kPlacementVisibleValue, IsWindowVisible(hwnd_) != FALSE);
}

void TMainForm::FormDestroy() {
    // Nothing is written when the settings never loaded.
    if (!settings_.Loaded())
        return;
    StepGuard steps;
    steps.Run([&] { SaveFormPlacement(); });
    steps.Run([&] {
        settings_.SettingsRegistry().WriteString(kCommonSection, kSkinsOrderValue, skinsOrderText_);
    });
    const RECT r = WindowRect();
    // closedAt_ is the place taken at WM_CLOSE, before the window was destroyed; without a close,
    // the current window rectangle is used.
    const POINT at = closedAt_.value_or(POINT{r.left, r.top});
    steps.Run([&] { settings_.SaveSettings(at.x, at.y); });
    steps.RethrowFirst();
}

LRESULT CALLBACK TMainForm::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The form's pointer arrives with WM_NCCREATE through lpCreateParams and is kept in
    // GWLP_USERDATA; messages before it, and after the destructor clears it, go to DefWindowProcW.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // The handle is known from here on; CreateWindowExW has not returned it yet.
        static_cast<TMainForm*>(create->lpCreateParams)->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TMainForm*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    LRESULT result = 0;
    // When GuardWindowMessage reports a failure, the message is answered with 0.
    if (!GuardWindowMessage(hwnd, [&] { result = self->Handle(message, wParam, lParam); }))
        return 0;
    return result;
}

LRESULT TMainForm::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        PaintFrame();
        return 0;
    case WM_ERASEBKGND:
        // Returning 1 reports the background as erased, so nothing is drawn under the frame and
        // the clock.
        return 1;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        // The frame around the clock: any button opens the menu at the pointer.
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(hwnd_, &at);
        PopupAt(at.x, at.y);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // lParam is the window taking the capture; the drag ends when that is any window other
        // than the clock child.
        if (dragging_ && reinterpret_cast<HWND>(lParam) != clock_->Handle())
            dragging_ = false;
        return 0;
    case WM_TIMECHANGE:
        WallClockChanged();
        return 0;
    case WM_SETTINGCHANGE:
        // The zone's change is announced as a change of the regional settings.
        WallClockChanged();
        return 0;
    case WM_WINDOWPOSCHANGED:
        KeepPlaceAfterShow(*reinterpret_cast<const WINDOWPOS*>(lParam));
        // Passed on to DefWindowProcW afterwards, so the usual WM_MOVE and WM_SIZE still follow.
        return DefWindowProcW(hwnd_, message, wParam, lParam);
    case kRestorePlace:
        PlaceWindow(placedAt_.x, placedAt_.y, 0, 0, SWP_NOSIZE);
        return 0;
    case kShowStartFailure:
        if (startFailure_)
            ShowErrorBox(hwnd_, std::exchange(startFailure_, nullptr));
        return 0;
    case WM_CLOSE: {
        // An open options window closes first, as its close box would close it.
        if (options_)
            options_->CloseOptions();
        const RECT r = WindowRect();
        // The place is taken while the window still exists, so that FormDestroy in the destructor
        // can save it.
        closedAt_ = POINT{r.left, r.top};
        // A failed write is shown; the window closes all the same.
        GuardWindowMessage(hwnd_, [this] { SaveFormPlacement(); });
        DestroyWindow(hwnd_);
        return 0;
    }
    case WM_DESTROY:
        // The only place that ends the message loop, so destroying this window ends the program.
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

} // namespace lumora
