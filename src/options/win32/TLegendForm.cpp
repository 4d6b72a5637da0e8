/*
 * A small tool window that shows three of the skins list's icons with a caption beside each,
 * painted with GDI at the window's own DPI. The constructor registers the class once and passes
 * `this` as the creation parameter; WindowProc stores it in the window's user data on WM_NCCREATE,
 * and from then on every message reaches Handle. The destructor clears that pointer before
 * destroying the window, so late messages fall to the default procedure. Scale turns 96-DPI design
 * units into pixels at dpi_, which WM_DPICHANGED updates together with the font and the window's
 * rectangle. Closing of every kind is turned into hiding.
 */
#include "TLegendForm.h"

#include "OptFormImages.h"
#include "Win32Strings.h"
#include "WinTrace.h"
#include "WindowClass.h"
#include "WindowGuard.h"

#include <windowsx.h>

#include <stdexcept>

namespace lumora {
namespace {

constexpr wchar_t kClassName[] = L"TLegendForm";
constexpr UINT kHideItem = 1;

// One legend line: `icon` indexes the small skin icons, `imageTop` is the icon's top at 96 DPI,
// and `label` the box its caption wraps in.
struct LegendRow {
    int icon;
    int imageTop;
    RECT label; // left, top, right, bottom at 96 DPI
    TextId text;
};

constexpr LegendRow kRows[] = {
    {2, 17, {48, 14, 48 + 185, 14 + 32}, TextId::LegendPlayerSkin},
    {4, 56, {48, 57, 48 + 119, 57 + 22}, TextId::LegendDigitDirectory},
    {3, 89, {48, 92, 48 + 225, 92 + 22}, TextId::LegendDigitPicture},
};

} // namespace

TLegendForm::TLegendForm(HWND owner) {
    // A function-local static, so the class is registered on the first construction only; if that
    // fails the stored 0 makes every later construction throw as well.
    static const ATOM atom =
        RegisterWindowClass(kClassName, &TLegendForm::WindowProc, {.buttonFaceBackground = true});
    if (atom == 0)
        throw std::runtime_error("Cannot register the legend window's class");
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    const DWORD exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    // The position and size given here are unscaled; they are replaced below once the window's DPI
    // can be asked from the window itself.
    hwnd_ = CreateWindowExW(exStyle, kClassName, WideText(TextId::LegendCaption).c_str(), style, 52,
                            81, 242, 127, owner, nullptr, GetModuleHandleW(nullptr), this);
    if (hwnd_ == nullptr)
        throw std::runtime_error("Cannot create the legend window");
    dpi_ = GetDpiForWindow(hwnd_);
    // A negative height asks for a character height: 11 pixels at 96 DPI, MulDiv(11, 120, 96) = 14
    // at 120 DPI.
    font_ = CreateFontW(-Scale(11), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_SWISS, L"MS Shell Dlg");
    // The client area is scaled first and then grown by the frame of this style at this DPI, e.g.
    // 363 x 191 client pixels at 144 DPI.
    RECT frame{0, 0, Scale(242), Scale(127)};
    AdjustWindowRectExForDpi(&frame, style, FALSE, exStyle, dpi_);
    SetWindowPos(hwnd_, nullptr, Scale(52), Scale(81), frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

TLegendForm::~TLegendForm() {
    // User data is cleared first so the messages DestroyWindow sends no longer reach this object.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
    DeleteObject(font_);
}

void TLegendForm::SetVisible(bool visible) {
    if (visible) {
        ShowWindow(hwnd_, SW_SHOWNORMAL);
        // Topmost is asserted again after the window is shown, with no move or resize.
        SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        UpdateWindow(hwnd_);
        WinTrace::Line("legend-shown");
    } else {
        ShowWindow(hwnd_, SW_HIDE);
        WinTrace::Line("legend-hidden");
    }
}

void TLegendForm::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    HGDIOBJ oldFont = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (const LegendRow& row : kRows) {
        // Icons are drawn 18 units from the left, 16 units square.
        DrawSmallSkinIcon(dc, row.icon, Scale(18), Scale(row.imageTop), Scale(16));
        RECT r{Scale(row.label.left), Scale(row.label.top), Scale(row.label.right),
               Scale(row.label.bottom)};
        const std::wstring text = WideText(row.text);
        DrawTextW(dc, text.c_str(), -1, &r, DT_WORDBREAK | DT_NOPREFIX);
        if (WinTrace::Enabled()) {
            // The wrapped text against its label's box, as the harness checks every text.
            RECT need = r;
            // With DT_CALCRECT and DT_WORDBREAK the width is kept, the height the wrapped text
            // needs is measured, and nothing is drawn.
            DrawTextW(dc, text.c_str(), -1, &need, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
            if (need.bottom > r.bottom || need.right > r.right)
                WinTrace::Line("legend-cut " + Narrow(text));
        }
    }
    SelectObject(dc, oldFont);
    EndPaint(hwnd_, &ps);
}

LRESULT TLegendForm::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_CLOSE: // the close box only hides it
        SetVisible(false);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE)
            SetVisible(false);
        return 0;
    case WM_CONTEXTMENU: {
        HMENU menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, kHideItem, WideText(TextId::LegendHide).c_str());
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Both coordinates -1 mean the menu was asked for from the keyboard, so it opens at the
        // pointer instead.
        if (at.x == -1 && at.y == -1)
            GetCursorPos(&at);
        // TPM_RETURNCMD returns the chosen item's id instead of sending WM_COMMAND, and 0 when the
        // menu is dismissed.
        const UINT chosen = static_cast<UINT>(
            TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd_, nullptr));
        DestroyMenu(menu);
        if (chosen == kHideItem)
            SetVisible(false);
        return 0;
    }
    case WM_DPICHANGED: {
        // The new DPI is in the high word; the font is rebuilt at it and the window takes the
        // rectangle the system suggests, then everything is repainted.
        dpi_ = HIWORD(wParam);
        DeleteObject(font_);
        font_ = CreateFontW(-Scale(11), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                            DEFAULT_PITCH | FF_SWISS, L"MS Shell Dlg");
        const auto* r = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(hwnd_, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(hwnd_, nullptr, TRUE);
        return 0;
    }
    default:
        return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

LRESULT CALLBACK TLegendForm::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TLegendForm*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // hwnd_ is assigned only after CreateWindowExW returns, so the messages of creation go to the
    // default procedure instead of Handle.
    if (self == nullptr || self->hwnd_ == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    LRESULT result = 0;
    // result starts at 0, and that is what the window procedure returns when Handle does not
    // finish.
    GuardWindowMessage(hwnd, [&] { result = self->Handle(message, wParam, lParam); });
    return result;
}

} // namespace lumora
