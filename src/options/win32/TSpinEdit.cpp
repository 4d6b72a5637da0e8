/*
 * Pairs an edit box with an up-down control that writes its integer into the edit's text, and
 * subclasses the edit so typed characters are filtered and the text is clamped when focus leaves.
 * Value parses the text and SetValue clamps before writing, so the edit's text is the only stored
 * value.
 */
#include "TSpinEdit.h"

#include "SpinEditValue.h"
#include "Win32Strings.h"

#include <commctrl.h>

#include <string>

namespace lumora {

TSpinEdit::TSpinEdit(HWND parent, int id, int minValue, int maxValue)
    : minValue_(minValue), maxValue_(maxValue) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    edit_ = CreateWindowExW(
        WS_EX_CLIENTEDGE, L"EDIT", L"0", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0,
        58, 22, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    // The value stays the edit's text: the up-down control only reads and writes it.
    upDown_ =
        CreateWindowExW(0, UPDOWN_CLASSW, L"",
                        WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                        0, 0, 16, 22, parent, nullptr, instance, nullptr);
    SendMessageW(upDown_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit_), 0);
    SendMessageW(upDown_, UDM_SETRANGE32, static_cast<WPARAM>(minValue),
                 static_cast<LPARAM>(maxValue));
    // A held button repeats after 400 ms, then every 100 ms.
    UDACCEL accel{0, 1};
    SendMessageW(upDown_, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
    // The subclass keeps `this`, which EditProc dereferences on focus loss, so this object must
    // outlive the edit window.
    SetWindowSubclass(edit_, &TSpinEdit::EditProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

int TSpinEdit::Value() const {
    return SpinTextValue(Narrow(WindowText(edit_)), minValue_);
}

void TSpinEdit::SetValue(int value) {
    SetWindowTextW(edit_, std::to_wstring(ClampSpinValue(value, minValue_, maxValue_)).c_str());
}

void TSpinEdit::Place(const RECT& box) {
    // The edit gets the box minus one scroll-arrow width: a 100-wide box with 17-pixel arrows
    // gives an 83-wide edit and arrows starting at right - 17.
    const int arrows = GetSystemMetrics(SM_CXVSCROLL);
    MoveWindow(edit_, box.left, box.top, box.right - box.left - arrows, box.bottom - box.top, TRUE);
    MoveWindow(upDown_, box.right - arrows, box.top, arrows, box.bottom - box.top, TRUE);
}

LRESULT CALLBACK TSpinEdit::EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<TSpinEdit*>(data);
    switch (message) {
    case WM_CHAR: {
        wchar_t separator[4] = L".";
        // Read on each character so a changed locale applies; only the separator's first character
        // is checked.
        GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 4);
        if (!IsSpinEditChar(static_cast<char32_t>(wParam), static_cast<char32_t>(separator[0]))) {
            // Returning without DefSubclassProc swallows the character.
            MessageBeep(0);
            return 0;
        }
        break;
    }
    case WM_KILLFOCUS:
        // Rewrites the text clamped, so with range 1..10 a typed 25 becomes 10.
        self->SetValue(self->Value());
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(hwnd, &TSpinEdit::EditProc, 1);
        break;
    default:
        break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

} // namespace lumora
