#include "WinTrace.h"

#include "WideText.h"

#include <cstdio>

namespace lumora::WinTrace {
namespace {

std::string Narrow(const std::wstring& wide) {
    return Utf16ToUtf8(std::u16string(wide.begin(), wide.end()));
}

std::wstring WindowText(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The room a control gives its text, or an empty rectangle for controls whose text is not
// measured (edit boxes, lists, frames).
RECT TextRoom(HWND control, const std::wstring& cls, LONG style) {
    RECT r{};
    GetClientRect(control, &r);
    if (_wcsicmp(cls.c_str(), L"Button") == 0) {
        const LONG kind = style & BS_TYPEMASK;
        if (kind == BS_GROUPBOX) {
            r.right -= 2 * 8; // the frame's line and its gaps at each end
            r.bottom = r.top + r.bottom;
            return r;
        }
        if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON ||
            kind == BS_AUTORADIOBUTTON) {
            r.left += GetSystemMetrics(SM_CXMENUCHECK) + 4; // the box and its gap
            return r;
        }
        InflateRect(&r, -4, -3); // a push button's bevel and focus frame
        return r;
    }
    if (_wcsicmp(cls.c_str(), L"Static") == 0 && (style & SS_TYPEMASK) <= SS_RIGHT) {
        // Wrapping labels may use their height for more lines.
        if ((style & SS_TYPEMASK) != SS_LEFTNOWORDWRAP && r.bottom > 0) {
            HDC dc = GetDC(control);
            HGDIOBJ old =
                SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
            TEXTMETRICW tm{};
            GetTextMetricsW(dc, &tm);
            SelectObject(dc, old);
            ReleaseDC(control, dc);
            if (r.bottom >= 2 * tm.tmHeight)
                r.right *= r.bottom / tm.tmHeight; // room of all its lines
        }
        return r;
    }
    return RECT{};
}

} // namespace

bool Enabled() {
    static const bool enabled = GetEnvironmentVariableW(L"LUMORA_CLOCK_TRACE", nullptr, 0) > 0;
    return enabled;
}

void Line(std::string_view what) {
    if (!Enabled())
        return;
    std::fprintf(stderr, "lumora-trace: %.*s\n", static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
}

void Rect(std::string_view what, HWND hwnd) {
    if (!Enabled())
        return;
    RECT r{};
    GetWindowRect(hwnd, &r);
    Line(std::string(what) + " " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
         std::to_string(r.right - r.left) + " " + std::to_string(r.bottom - r.top));
}

int CutTexts(std::string_view what, HWND parent) {
    int cut = 0;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        cut += CutTexts(what, child);
        wchar_t cls[64] = {};
        GetClassNameW(child, cls, 64);
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        const std::wstring text = WindowText(child);
        const RECT room = TextRoom(child, cls, style);
        // A control that never shows (its own style hidden) shows no text to cut.
        if (text.empty() || room.right <= room.left || (style & WS_VISIBLE) == 0)
            continue;
        HDC dc = GetDC(child);
        auto font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
        HGDIOBJ old = SelectObject(dc, font);
        // Every line of the text, the "&" of an accelerator not counted.
        std::wstring shown;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == L'&' && (style & SS_NOPREFIX) == 0 && i + 1 < text.size())
                ++i;
            shown += text[i];
        }
        SIZE size{};
        GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(child, dc);
        if (size.cx > room.right - room.left || size.cy > room.bottom - room.top) {
            ++cut;
            Line(std::string(what) + "-cut " + std::to_string(GetDlgCtrlID(child)) + " " +
                 Narrow(text) + " " + std::to_string(size.cx) + "/" +
                 std::to_string(room.right - room.left));
        }
    }
    return cut;
}

} // namespace lumora::WinTrace
