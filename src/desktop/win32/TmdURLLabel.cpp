/*
 * Wraps a STATIC window as a link label: a TmdURLLabelLogic holds the caption, link state and
 * target, and calls back through the Host overrides here to update the window's text and font. The
 * parent routes clicks to Click and colour requests to TextColor, while a window subclass shows
 * the hand cursor while the label is a link.
 */
#include "TmdURLLabel.h"

#include "ShellLinks.h"
#include "WideText.h"

#include <commctrl.h>

namespace lumora {
namespace {

// Copies each UTF-16 code unit into a wstring, which matches the 16-bit wchar_t of Windows.
std::wstring Wide(const std::string& utf8) {
    const std::u16string w = Utf8ToUtf16(utf8);
    return std::wstring(w.begin(), w.end());
}

} // namespace

// The window exists before the logic runs its first steps, which show through it.
TmdURLLabel::TmdURLLabel(HWND parent, int id, RECT box, HFONT linkFont, HFONT passiveFont)
    : hwnd_(CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_NOPREFIX,
                            box.left, box.top, box.right - box.left, box.bottom - box.top, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr)),
      linkFont_(linkFont), passiveFont_(passiveFont), logic_(*this) {
    // The subclass carries this object's address, which LabelProc dereferences on every message,
    // so this object must stay alive while the window does; the subclass is removed on
    // WM_NCDESTROY.
    SetWindowSubclass(hwnd_, &TmdURLLabel::LabelProc, 1, reinterpret_cast<DWORD_PTR>(this));
    // Sets isLink_ and the font from the logic's starting state.
    AppearanceChanged(logic_.IsLink());
}

COLORREF TmdURLLabel::TextColor() const {
    return isLink_ ? RGB(0, 0, 255) : GetSysColor(COLOR_WINDOWTEXT);
}

void TmdURLLabel::Click() {
    // An empty target opens nothing.
    const std::string target = logic_.OpenTarget();
    if (!target.empty())
        OpenWithShell(target);
}

void TmdURLLabel::CaptionChanged(const std::string& text) {
    if (hwnd_ != nullptr)
        SetWindowTextW(hwnd_, Wide(text).c_str());
}

void TmdURLLabel::HintChanged(const std::string&) {
    // The box shows no tooltips of its own; the hint stays with the logic.
}

void TmdURLLabel::AppearanceChanged(bool isLink) {
    isLink_ = isLink;
    // A failed CreateWindowExW leaves hwnd_ null, and then only isLink_ changes; the repaint makes
    // the parent ask TextColor again for the new colour.
    if (hwnd_ != nullptr) {
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(isLink ? linkFont_ : passiveFont_),
                     TRUE);
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
}

bool TmdURLLabel::HasHandler(TmdLinkType type) {
    return HasShellHandler(type);
}

LRESULT CALLBACK TmdURLLabel::LabelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR data) {
    const auto* self = reinterpret_cast<const TmdURLLabel*>(data);
    if (message == WM_SETCURSOR && self->isLink_) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(hwnd, &TmdURLLabel::LabelProc, 1);
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

} // namespace lumora
