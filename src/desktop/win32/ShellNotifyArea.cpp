/*
 * Shows one icon in the shell's notification area through a hidden top-level popup window. Notify
 * stores the record in shown_ and passes it to Call, which builds an HICON from the TIcon and
 * keeps the icon the shell last accepted in icon_. The window procedure handles three things: it
 * runs tasks posted by PostToUiThread, forwards the tray callback message to the receiver named in
 * the last record, and re-adds shown_ when the TaskbarCreated broadcast arrives. The destructor
 * removes the icon, frees icon_, and detaches the object from the window before destroying it.
 */
#include "ShellNotifyArea.h"

#include "TIcon.h"
#include "WideText.h"
#include "WindowClass.h"
#include "WindowGuard.h"

#include <shellapi.h>

#include <memory>
#include <stdexcept>

namespace lumora {
namespace {

constexpr wchar_t kClassName[] = L"TRxTrayIconWindow";
// A private message id that carries a heap-allocated task in lParam.
constexpr UINT kRunTask = WM_APP + 0x40;

// An icon handle for the shell from our icon: colours and opacity in a 32-bit DIB, with a mask
// for the shells that read only the mask. Null for an empty icon.
HICON MakeIcon(const TIcon& icon) {
    const IconImage& image = icon.Image();
    const int w = image.image.Width();
    const int h = image.image.Height();
    if (w <= 0 || h <= 0)
        return nullptr;
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = w;
    // A negative height makes a top-down DIB, so row 0 is the top row, in the same order as the
    // source pixels.
    header.bV5Height = -h;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    HDC screen = GetDC(nullptr);
    void* bits = nullptr;
    HBITMAP color = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                     &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (color == nullptr || bits == nullptr)
        return nullptr;
    auto* out = static_cast<std::uint32_t*>(bits);
    const std::vector<std::uint32_t>& pixels = image.image.Pixels();
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t p = pixels[i];
        const std::uint32_t alpha = i < image.alpha.size() ? image.alpha[i] : 255;
        // The source's low byte moves to bits 16 to 23, the third byte moves to the low byte, and
        // green stays in place. For example, 0x00336699 with alpha 255 becomes 0xFF996633. A
        // missing alpha entry counts as opaque.
        out[i] = (alpha << 24) | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
    }
    // CreateIconIndirect needs a mask bitmap even when the colour bitmap has alpha.
    HBITMAP mask = CreateBitmap(w, h, 1, 1, nullptr);
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = color;
    info.hbmMask = mask;
    // CreateIconIndirect copies both bitmaps into the icon, so they are deleted right away.
    HICON result = CreateIconIndirect(&info);
    DeleteObject(color);
    if (mask != nullptr)
        DeleteObject(mask);
    return result;
}

std::wstring Wide(std::string_view utf8) {
    const std::u16string w = Utf8ToUtf16(utf8);
    return std::wstring(w.begin(), w.end());
}

} // namespace

ShellNotifyArea::ShellNotifyArea() {
    // The static makes the class register once per process; later instances reuse it.
    static const ATOM atom = RegisterWindowClass(kClassName, &ShellNotifyArea::WindowProc);
    if (atom == 0)
        throw std::runtime_error("Cannot register the tray icon's window class");
    // A top-level hidden window, not a message-only one: only those hear the broadcast that
    // the taskbar was created again.
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                            nullptr, GetModuleHandleW(nullptr), this);
    if (hwnd_ == nullptr)
        throw std::runtime_error("Cannot create the tray icon's window");
    // This is 0 if registration fails, and Handle then never matches it.
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
}

ShellNotifyArea::~ShellNotifyArea() {
    if (shown_) {
        // The icon is removed so that it does not stay in the notification area after the object
        // is gone.
        Call(NIM_DELETE, *shown_);
    }
    if (icon_ != nullptr)
        DestroyIcon(icon_);
    // Clearing the user data first sends any messages produced during DestroyWindow to the branch
    // in WindowProc that has no object.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
}

bool ShellNotifyArea::Call(DWORD message, const NotifyIconData& record) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = hwnd_;
    data.uID = record.uID;
    // Only the message, icon and tip flags are passed on to the shell.
    data.uFlags = record.uFlags & (NIF_MESSAGE | NIF_ICON | NIF_TIP);
    data.uCallbackMessage = record.uCallbackMessage;
    HICON icon = nullptr;
    // A delete needs no picture, so no icon is made for it.
    if (message != NIM_DELETE && record.hIcon != nullptr)
        icon = MakeIcon(*record.hIcon);
    data.hIcon = icon;
    const std::wstring tip = Wide(record.szTip);
    // At most capacity minus one characters are copied; the zeroed struct provides the terminator.
    // A longer tip is cut.
    tip.copy(data.szTip, std::size(data.szTip) - 1);
    const bool ok = Shell_NotifyIconW(message, &data) != FALSE;
    // After a success, the new icon replaces the owned one. After a failure, the old icon stays,
    // since the shell still shows it, and the new one is destroyed. A delete leaves icon_ null.
    if (message == NIM_DELETE || ok) {
        // The shell keeps its own copy; ours can go once another one is shown.
        if (icon_ != nullptr)
            DestroyIcon(icon_);
        icon_ = icon;
    } else if (icon != nullptr) {
        DestroyIcon(icon);
    }
    return ok;
}

bool ShellNotifyArea::Notify(NotifyMessage message, const NotifyIconData& record) {
    // The receiver is taken from every record, deletes included.
    receiver_ = record.hWnd;
    switch (message) {
    case NotifyMessage::nimAdd: {
        // shown_ is set before the call, so an add that fails is still tried again on the next
        // TaskbarCreated.
        shown_ = record;
        return Call(NIM_ADD, record);
    }
    case NotifyMessage::nimModify:
        shown_ = record;
        return Call(NIM_MODIFY, record);
    case NotifyMessage::nimDelete:
        shown_.reset();
        return Call(NIM_DELETE, record);
    }
    return false;
}

ScreenPoint ShellNotifyArea::CursorPos() const {
    POINT p{};
    GetCursorPos(&p);
    return {p.x, p.y};
}

void ShellNotifyArea::CancelModes() {
    ReleaseCapture();
}

void ShellNotifyArea::PostToUiThread(std::function<void()> task) {
    // The task travels on the heap through lParam. If posting fails it is freed here; otherwise
    // Handle takes ownership.
    auto* posted = new std::function<void()>(std::move(task));
    if (!PostMessageW(hwnd_, kRunTask, 0, reinterpret_cast<LPARAM>(posted)))
        delete posted;
}

void ShellNotifyArea::HandleException(std::exception_ptr error) {
    ShowErrorBox(nullptr, error);
}

LRESULT CALLBACK ShellNotifyArea::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // The handle is known from here on; CreateWindowExW has not returned it yet.
        static_cast<ShellNotifyArea*>(create->lpCreateParams)->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<ShellNotifyArea*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr) {
        // A task still queued once the object has detached is freed without being run.
        if (message == kRunTask)
            delete reinterpret_cast<std::function<void()>*>(lParam);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    LRESULT result = 0;
    GuardWindowMessage(hwnd, [&] { result = self->Handle(message, wParam, lParam); });
    return result;
}

LRESULT ShellNotifyArea::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunTask) {
        // The unique_ptr frees the task even if it throws.
        const std::unique_ptr<std::function<void()>> task(
            reinterpret_cast<std::function<void()>*>(lParam));
        (*task)();
        return 0;
    }
    if (message == TrayCallbackMessage) {
        // The notice goes to the receiver recorded by Notify; it returns 0 when no record has been
        // given yet.
        if (receiver_ != nullptr)
            return receiver_->WindowProc(message, wParam, lParam);
        return 0;
    }
    if (taskbarCreated_ != 0 && message == taskbarCreated_) {
        // The shell forgot every icon when it restarted; ours goes back in as it was.
        if (shown_ && Call(NIM_ADD, *shown_))
            ++reAdds_;
        return 0;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

} // namespace lumora
