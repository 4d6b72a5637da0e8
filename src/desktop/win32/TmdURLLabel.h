#pragma once

#include "TmdURLLabelLogic.h"

#include <windows.h>

#include <string>

namespace lumora {

// A text label that acts as a web or mail link: shown in the link font (blue, underlined)
// with the hand cursor when the shell has a handler for its kind (or it is always a link),
// and on a click handing "http://" or "mailto:" plus its address to the shell's "open" verb.
// Its parent forwards STN_CLICKED (Click) and WM_CTLCOLORSTATIC (TextColor).
class TmdURLLabel final : private TmdURLLabelLogic::Host {
public:
    // A STATIC child of `parent` with control id `id`, at `box` (parent coordinates).
    TmdURLLabel(HWND parent, int id, RECT box, HFONT linkFont, HFONT passiveFont);
    TmdURLLabel(const TmdURLLabel&) = delete;
    TmdURLLabel& operator=(const TmdURLLabel&) = delete;

    HWND Handle() const { return hwnd_; }
    TmdURLLabelLogic& Logic() { return logic_; }
    // The label's text colour: blue for a link, the window text colour otherwise.
    COLORREF TextColor() const;
    // Opens the link (when the label is one).
    void Click();

private:
    void CaptionChanged(const std::string& text) override;
    void HintChanged(const std::string& text) override;
    void AppearanceChanged(bool isLink) override;
    bool HasHandler(TmdLinkType type) override;
    static LRESULT CALLBACK LabelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR data);

    HWND hwnd_ = nullptr;
    HFONT linkFont_;
    HFONT passiveFont_;
    bool isLink_ = false;
    TmdURLLabelLogic logic_;
};

} // namespace lumora
