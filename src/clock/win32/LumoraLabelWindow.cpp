/*
 * Shows TLumoraLabel in a Win32 child window. The constructor registers the window class once and
 * creates the window with `this` as its creation parameter. Only then does it make itself the
 * label's host, because every host method uses hwnd_. WindowProc finds the object through
 * GWLP_USERDATA and passes messages to Handle. Handle paints, skips erasing and forwards
 * left-button, move, double-click and context-menu input to the owner's handlers. The destructor
 * detaches the host and clears the user data before destroying the window.
 */
#include "LumoraLabelWindow.h"

#include "DibPicture.h"
#include "GlyphColors.h"
#include "WindowClass.h"
#include "WindowGuard.h"

#include <commctrl.h>
#include <windowsx.h>

#include <stdexcept>

namespace lumora {
namespace {

constexpr wchar_t kClassName[] = L"TLumoraLabel";

void RegisterOnce(WNDPROC proc) {
    // Double clicks reach the clock; no background brush: every pixel comes from the picture.
    static const ATOM atom = RegisterWindowClass(kClassName, proc, {.style = CS_DBLCLKS});
    if (atom == 0)
        throw std::runtime_error("Cannot register the clock's window class");
}

} // namespace

LumoraLabelWindow::LumoraLabelWindow(HWND parent, const TimeSource& time, Handlers handlers)
    : label_(time), handlers_(std::move(handlers)) {
    RegisterOnce(&LumoraLabelWindow::WindowProc);
    // label_ was built before this point with no host, so its natural size is ready and no host
    // request can reach a window that does not exist yet.
    hwnd_ =
        CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE, 1, 1, label_.NaturalWidth(),
                        label_.NaturalHeight(), parent, nullptr, GetModuleHandleW(nullptr), this);
    if (hwnd_ == nullptr)
        throw std::runtime_error("Cannot create the clock window");
    label_.SetHost(this);
    CreateTooltip();
}

LumoraLabelWindow::~LumoraLabelWindow() {
    label_.SetHost(nullptr);
    if (tooltip_ != nullptr)
        DestroyWindow(tooltip_);
    if (hwnd_ != nullptr) {
        // With the user data cleared, messages sent during destruction go to DefWindowProcW
        // instead of this object.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

void LumoraLabelWindow::CreateTooltip() {
    // The tooltip is owned by the clock window. TTS_NOPREFIX shows "&" as written, and
    // TTS_ALWAYSTIP shows the tip even when the window is inactive.
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (tooltip_ == nullptr)
        return; // the clock works without its tooltip
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // TTF_IDISHWND makes uId the window handle, so the tool covers the whole client area.
    // TTF_SUBCLASS lets the tooltip watch the mouse messages itself.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = hwnd_;
    tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
    // The tool starts with empty text; SetTooltip fills it in.
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void LumoraLabelWindow::SetTooltip(const std::wstring& text) {
    // The text is kept even when no tooltip exists.
    tipText_ = text;
    if (tooltip_ == nullptr)
        return;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = hwnd_;
    tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
    // lpszText takes a non-const pointer, which data() of the stored string provides.
    tool.lpszText = tipText_.data();
    SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

int LumoraLabelWindow::Left() const {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    // Converts both corners of the screen rectangle to the parent's client coordinates.
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd_), reinterpret_cast<POINT*>(&r), 2);
    return r.left;
}

void LumoraLabelWindow::RequestRepaint() {
    // FALSE asks for no erase, which matches WM_ERASEBKGND doing nothing.
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void LumoraLabelWindow::RequestResize(int width, int height) {
    // SWP_NOMOVE keeps the position. The invalidate follows because the host contract says that a
    // resize repaints.
    SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd_, nullptr, FALSE);
}

int LumoraLabelWindow::CurrentWidth() const {
    RECT r{};
    // This is the client size, not the window size with its frame.
    GetClientRect(hwnd_, &r);
    return r.right - r.left;
}

int LumoraLabelWindow::CurrentHeight() const {
    RECT r{};
    GetClientRect(hwnd_, &r);
    return r.bottom - r.top;
}

LRESULT CALLBACK LumoraLabelWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    // Messages that arrive before WM_NCCREATE find no user data and go to DefWindowProcW.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // The handle is known from here on; CreateWindowExW has not returned it yet.
        static_cast<LumoraLabelWindow*>(create->lpCreateParams)->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<LumoraLabelWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    LRESULT result = 0;
    if (!GuardWindowMessage(hwnd, [&] { result = self->Handle(message, wParam, lParam); }))
        return 0;
    return result;
}

LRESULT LumoraLabelWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    // These are read for every message but used only by mouse ones. The signed macros keep a -1 as
    // -1.
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        // A nonzero return tells Windows that the background counts as erased.
        return 1; // the picture covers everything
    case WM_LBUTTONDOWN:
        if (handlers_.mouseDown)
            handlers_.mouseDown(x, y);
        return 0;
    case WM_MOUSEMOVE:
        if (handlers_.mouseMove)
            handlers_.mouseMove(x, y);
        return 0;
    case WM_LBUTTONUP:
        if (handlers_.mouseUp)
            handlers_.mouseUp(x, y);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (handlers_.dblClick)
            handlers_.dblClick();
        return 0;
    case WM_CONTEXTMENU:
        if (handlers_.contextMenu) {
            POINT at{x, y};
            // From the keyboard the position is -1, -1: the menu opens at the clock.
            if (x == -1 && y == -1) {
                at = {0, 0};
                ClientToScreen(hwnd_, &at);
            }
            // Mouse-made positions arrive in screen coordinates, so only the keyboard case needs
            // converting.
            handlers_.contextMenu(at.x, at.y);
        }
        return 0;
    default:
        return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

void LumoraLabelWindow::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    // The picture is rendered at its natural size. DrawPicture is given the client size, the
    // Stretch flag and the background colour for the area the picture leaves uncovered.
    const Bitmap& picture = label_.Paint();
    const int width = CurrentWidth();
    const int height = CurrentHeight();
    DrawPicture(dc, picture, width, height, label_.Stretch(), PaintColor(label_.BackColor()));
    EndPaint(hwnd_, &ps);
}

} // namespace lumora
