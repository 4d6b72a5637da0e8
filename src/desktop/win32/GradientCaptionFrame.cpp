// The core's colour names come before the system's headers, which define some as macros.
#include "CaptionLayout.h"
#include "TGradientCaption.h"

#include "DibPicture.h"
#include "GradientCaptionFrame.h"

#include <string>

namespace lumora {
namespace {

// The desktop window manager draws captions itself unless told not to; it is asked at run
// time, so that the program needs no library beyond the system's own at start.
void KeepSystemCaptionAway(HWND hwnd) {
    // When the library is missing, nothing is changed and the system goes on drawing its own
    // caption.
    HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
    if (dwm == nullptr)
        return;
    using SetAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
    // GetProcAddress returns a FARPROC, which is converted through void* to the exact signature
    // before it is called.
    const auto set = reinterpret_cast<SetAttribute>(
        reinterpret_cast<void*>(GetProcAddress(dwm, "DwmSetWindowAttribute")));
    // With non-client rendering disabled, the frame is painted through WM_NCPAINT, and that is
    // where Handle draws the caption.
    if (set != nullptr) {
        constexpr DWORD kNonClientRenderingPolicy = 2; // DWMWA_NCRENDERING_POLICY
        constexpr DWORD kDisabled = 1;                 // DWMNCRP_DISABLED
        set(hwnd, kNonClientRenderingPolicy, &kDisabled, sizeof kDisabled);
    }
    // The attribute is stored with the window, so the library does not need to stay loaded.
    FreeLibrary(dwm);
}

UINT FrameControlState(const TCaptionButton& button) {
    // Close is the fallback if a kind matches none of the cases.
    UINT state = DFCS_CAPTIONCLOSE;
    switch (button.kind) {
    case TCaptionButtonKind::Close:
        state = DFCS_CAPTIONCLOSE;
        break;
    case TCaptionButtonKind::Maximize:
        state = DFCS_CAPTIONMAX;
        break;
    case TCaptionButtonKind::Restore:
        state = DFCS_CAPTIONRESTORE;
        break;
    case TCaptionButtonKind::Minimize:
        state = DFCS_CAPTIONMIN;
        break;
    case TCaptionButtonKind::Help:
        state = DFCS_CAPTIONHELP;
        break;
    }
    // DFCS_INACTIVE draws the glyph greyed, as for a disabled button.
    return button.inactive ? state | DFCS_INACTIVE : state;
}

// The window's small icon: its own, else the program's, else the system's application icon.
HICON WindowIcon(HWND hwnd) {
    // The lookup falls back in order: the small icon, the big icon, the executable's resource 1,
    // and finally the stock icon. Whichever is found is later scaled by CopyImage in DrawCaption.
    auto icon = reinterpret_cast<HICON>(SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0));
    if (icon == nullptr)
        icon = reinterpret_cast<HICON>(SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0));
    if (icon == nullptr)
        icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    if (icon == nullptr)
        icon = LoadIconW(nullptr, IDI_APPLICATION);
    return icon;
}

// Asks a window to paint its caption again once the message at hand is over.
UINT RepaintMessage() {
    // A registered message gets its id at run time, and the static keeps it after the first call.
    // Because the id is not a constant, Handle compares against it in its default branch instead
    // of using a case label.
    static const UINT message = RegisterWindowMessageW(L"LumoraGradientCaptionRepaint");
    return message;
}

std::wstring WindowText(HWND hwnd) {
    // One extra character makes room for the terminator. The string is then cut to the count that
    // GetWindowTextW actually copied, which can be shorter, or 0 on failure.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The desktop's caption and button colours now.
TSystemColors CurrentSystemColors() {
    TSystemColors c;
    auto get = [](int index) { return static_cast<Color>(GetSysColor(index)); };
    c.activeCaption = get(COLOR_ACTIVECAPTION);
    c.inactiveCaption = get(COLOR_INACTIVECAPTION);
    c.buttonFace = get(COLOR_BTNFACE);
    c.buttonShadow = get(COLOR_BTNSHADOW);
    c.buttonText = get(COLOR_BTNTEXT);
    c.buttonHighlight = get(COLOR_BTNHIGHLIGHT);
    c.buttonDarkShadow = get(COLOR_3DDKSHADOW);
    c.buttonLight = get(COLOR_3DLIGHT);
    return c;
}

TCaptionMetrics Metrics(HWND hwnd) {
    // The metrics are taken for the window's own DPI. A window on a 144-DPI monitor therefore gets
    // caption heights scaled by 1.5.
    const UINT dpi = GetDpiForWindow(hwnd);
    auto metric = [dpi](int index) { return GetSystemMetricsForDpi(index, dpi); };
    TCaptionMetrics m;
    m.captionHeight = metric(SM_CYCAPTION);
    m.smallCaptionHeight = metric(SM_CYSMCAPTION);
    m.dialogFrame = metric(SM_CXDLGFRAME);
    m.sizingFrame = metric(SM_CXFRAME);
    m.smallIcon = metric(SM_CXSMICON);
    m.smallButtonWidth = metric(SM_CXSMSIZE);
    return m;
}

// The border style the window's styles make: a sizing frame or a fixed one, for a tool window
// or a normal one.
TFormBorderStyle BorderStyleOf(HWND hwnd) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    // WS_THICKFRAME alone decides sizable or fixed. For example, a tool window with a thick frame
    // maps to bsSizeToolWin.
    const bool sizing = (style & WS_THICKFRAME) != 0;
    if ((exStyle & WS_EX_TOOLWINDOW) != 0)
        return sizing ? bsSizeToolWin : bsToolWindow;
    return sizing ? bsSizeable : bsSingle;
}

TBorderIcons BorderIconsOf(HWND hwnd) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    // The set starts empty, so a window without WS_SYSMENU gets neither an icon nor buttons from
    // LayoutCaption.
    TBorderIcons icons = 0;
    if ((style & WS_SYSMENU) != 0)
        icons |= biSystemMenu;
    if ((style & WS_MINIMIZEBOX) != 0)
        icons |= biMinimize;
    if ((style & WS_MAXIMIZEBOX) != 0)
        icons |= biMaximize;
    if ((exStyle & WS_EX_CONTEXTHELP) != 0)
        icons |= biHelp;
    return icons;
}

} // namespace

// The colours are read before any window exists. Attach reads them again for the real window.
GradientCaptionFrame::GradientCaptionFrame()
    : caption_(std::make_unique<TGradientCaption>(CurrentSystemColors())) {}

// font_ is owned here; CreateCaptionFont replaces it and deletes the previous one.
GradientCaptionFrame::~GradientCaptionFrame() {
    if (font_ != nullptr)
        DeleteObject(font_);
}

void GradientCaptionFrame::Attach(HWND hwnd) {
    hwnd_ = hwnd;
    // The colours may have changed between construction and Attach.
    caption_->SystemColorsChanged(CurrentSystemColors());
    // The font depends on hwnd_ for its DPI and for the border style, so hwnd_ must be set first.
    CreateCaptionFont();
    KeepSystemCaptionAway(hwnd);
    // SWP_FRAMECHANGED makes the system recalculate and repaint the frame at once, so the new
    // rendering policy and the custom caption show without waiting for a resize.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

bool GradientCaptionFrame::CaptionActive() const {
    // Before Attach this is false. Otherwise it is true only while this window is its thread's
    // active window.
    return hwnd_ != nullptr && GetActiveWindow() == hwnd_;
}

void GradientCaptionFrame::CreateCaptionFont() {
    if (font_ != nullptr) {
        DeleteObject(font_);
        font_ = nullptr;
    }
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    // 96 DPI is used when no window is attached yet.
    const UINT dpi = hwnd_ != nullptr ? GetDpiForWindow(hwnd_) : 96;
    // On failure font_ stays null, and DrawCaption then keeps the font already selected in the
    // memory DC.
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
        return; // the DC's own font draws the text
    const TFormBorderStyle style = BorderStyleOf(hwnd_);
    const bool tool = style == bsToolWindow || style == bsSizeToolWin;
    // Tool windows, sizable or not, use the small caption font, matching their smaller caption
    // height.
    font_ = CreateFontIndirectW(tool ? &metrics.lfSmCaptionFont : &metrics.lfCaptionFont);
}

void GradientCaptionFrame::PaintCaption(bool active) {
    // GetWindowDC covers the whole window, including the frame, so its origin is the window's
    // top-left corner.
    HDC dc = GetWindowDC(hwnd_);
    if (dc == nullptr)
        return;
    DrawCaption(dc, active);
    ReleaseDC(hwnd_, dc);
}

RECT GradientCaptionFrame::DrawCaption(HDC dc, bool active) {
    RECT window{};
    GetWindowRect(hwnd_, &window);
    const TCaptionMetrics m = Metrics(hwnd_);
    const TFormBorderStyle style = BorderStyleOf(hwnd_);
    // The caption rectangle is computed from the outer window size, in window coordinates.
    const Rect cr = CaptionRect(style, window.right - window.left, window.bottom - window.top, m);
    const int w = cr.Width();
    const int h = cr.Height();
    // Nothing is drawn for an empty caption. The empty RECT that is returned makes WM_NCPAINT
    // subtract nothing, so the system paints the whole frame.
    if (w <= 0 || h <= 0)
        return RECT{};

    // The caption is built in a memory bitmap of caption size, so the screen sees only the single
    // BitBlt below.
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);

    Bitmap background(w, h);
    // The last argument tells PaintBackground whether the device uses a palette, which is the case
    // when SIZEPALETTE is above 0.
    caption_->PaintBackground(background, {0, 0, w, h}, active,
                              GetDeviceCaps(memory, SIZEPALETTE) > 0);
    DrawPicture(memory, background, w, h, false, 0);

    // The layout is computed in caption-local coordinates, (0,0) to (w,h), because everything is
    // drawn into the memory bitmap.
    const TCaptionLayout layout = LayoutCaption(w, h, style, BorderIconsOf(hwnd_),
                                                IsZoomed(hwnd_) ? wsMaximized : wsNormal, m);
    if (layout.hasIcon) {
        const int side = layout.icon.Width();
        // LR_COPYFROMRESOURCE asks CopyImage to take the closest size from the icon's resource
        // instead of stretching. Only the copy is destroyed; the handle from WindowIcon is not.
        auto copy = static_cast<HICON>(
            CopyImage(WindowIcon(hwnd_), IMAGE_ICON, side, side, LR_COPYFROMRESOURCE));
        if (copy != nullptr) {
            DrawIconEx(memory, layout.icon.left, layout.icon.top, copy, 0, 0, 0, nullptr,
                       DI_NORMAL);
            DestroyIcon(copy);
        }
    }
    for (const TCaptionButton& button : layout.buttons) {
        RECT b{button.rect.left, button.rect.top, button.rect.right, button.rect.bottom};
        DrawFrameControl(memory, &b, DFC_CAPTION, FrameControlState(button));
    }

    RECT text{layout.text.left, layout.text.top, layout.text.right, layout.text.bottom};
    // The text colour, background mode and font are saved here and restored before the DC is
    // deleted.
    const COLORREF oldColor = SetTextColor(memory, static_cast<COLORREF>(caption_->TextColor()));
    const int oldMode = SetBkMode(memory, TRANSPARENT);
    HGDIOBJ oldFont = font_ != nullptr ? SelectObject(memory, font_) : nullptr;
    const std::wstring caption = WindowText(hwnd_);
    // A length of -1 means the string runs to its terminator. DT_END_ELLIPSIS shortens a long
    // title with "...", and DT_NOPREFIX shows "&" literally.
    DrawTextW(memory, caption.c_str(), -1, &text,
              DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (oldFont != nullptr)
        SelectObject(memory, oldFont);
    SetBkMode(memory, oldMode);
    SetTextColor(memory, oldColor);

    // The finished caption is copied to its place in the window DC.
    BitBlt(dc, cr.left, cr.top, w, h, memory, 0, 0, SRCCOPY);
    // The bitmap is deselected first, because a bitmap still selected into a DC cannot be deleted.
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    // The rectangle is returned in window coordinates so that WM_NCPAINT can cut it out of the
    // system's clip region.
    return RECT{cr.left, cr.top, cr.right, cr.bottom};
}

bool GradientCaptionFrame::Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Until Attach, every message goes on to the window procedure unchanged.
    if (hwnd_ == nullptr)
        return false;
    switch (message) {
    case WM_NCPAINT: {
        // The caption is drawn here; the system paints the rest of the frame, clipped so that
        // it leaves the caption alone.
        HDC dc = GetWindowDC(hwnd_);
        if (dc == nullptr)
            return false;
        RECT window{};
        GetWindowRect(hwnd_, &window);
        HRGN clip = CreateRectRgnIndirect(&window);
        // A wParam of 1 means the whole frame must be painted. Otherwise it is the update region
        // in screen coordinates, which is intersected with the window rectangle.
        if (wParam != 1)
            CombineRgn(clip, clip, reinterpret_cast<HRGN>(wParam), RGN_AND);
        // The region is shifted into window-DC coordinates for clipping our drawing. It is shifted
        // back to screen coordinates below, because DefWindowProcW expects WM_NCPAINT's region in
        // screen coordinates.
        OffsetRgn(clip, -window.left, -window.top);
        SelectClipRgn(dc, clip);
        const RECT caption = DrawCaption(dc, CaptionActive());
        HRGN captionRegion = CreateRectRgnIndirect(&caption);
        // Removing the caption from the region keeps the system's frame painting off our caption.
        CombineRgn(clip, clip, captionRegion, RGN_DIFF);
        DeleteObject(captionRegion);
        OffsetRgn(clip, window.left, window.top);
        ReleaseDC(hwnd_, dc);
        result = DefWindowProcW(hwnd_, WM_NCPAINT, reinterpret_cast<WPARAM>(clip), lParam);
        // The region is freed here once DefWindowProcW has finished with it.
        DeleteObject(clip);
        return true;
    }
    case WM_NCACTIVATE:
        // The default handling runs first and may draw the system's caption in the new state. Ours
        // is then painted over it; a non-zero wParam means active.
        result = DefWindowProcW(hwnd_, message, wParam, lParam);
        PaintCaption(wParam != 0);
        return true;
    // Redrawing is switched off only for a visible window, since turning redraw back on also sets
    // WS_VISIBLE and would show a hidden window.
    case WM_SETTEXT: {
        // The system would draw its own caption with the new text: redrawing is off meanwhile.
        const bool visible = IsWindowVisible(hwnd_) != FALSE;
        if (visible)
            DefWindowProcW(hwnd_, WM_SETREDRAW, FALSE, 0);
        result = DefWindowProcW(hwnd_, message, wParam, lParam);
        if (visible)
            DefWindowProcW(hwnd_, WM_SETREDRAW, TRUE, 0);
        PaintCaption(CaptionActive());
        return true;
    }
    case WM_SIZE:
        // A minimised window shows no caption, so SIZE_MINIMIZED is skipped.
        if (wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED)
            PaintCaption(CaptionActive());
        // Returning false lets the window's own procedure handle WM_SIZE as well.
        return false;
    case WM_SYSCOLORCHANGE:
        caption_->SystemColorsChanged(CurrentSystemColors());
        return false;
    case WM_SETTINGCHANGE:
        // Only a change of the non-client metrics affects the caption font.
        if (wParam == SPI_SETNONCLIENTMETRICS)
            CreateCaptionFont();
        return false;
    case WM_DPICHANGED:
        CreateCaptionFont();
        return false;
    case WM_NCLBUTTONDOWN:
        // The system's move, size and menu loops and its button tracking draw on the caption;
        // it is painted again once they are over. That may close the window, so the repaint is
        // posted: it never reaches a window that is gone.
        PostMessageW(hwnd_, RepaintMessage(), 0, 0);
        return false;
    // The caption is painted now, and again once the command's own modal loop, such as moving or
    // sizing, has returned.
    case WM_SYSCOMMAND:
        PaintCaption(CaptionActive());
        PostMessageW(hwnd_, RepaintMessage(), 0, 0);
        return false;
    // WM_ENTERIDLE arrives while a modal menu or dialog loop is idle, so the caption can be
    // restored during it.
    case WM_ENTERIDLE:
        PaintCaption(CaptionActive());
        return false;
    default:
        if (message == RepaintMessage()) {
            PaintCaption(CaptionActive());
            result = 0;
            return true;
        }
        return false;
    }
}

} // namespace lumora
