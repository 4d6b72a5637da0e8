#pragma once

#include <windows.h>

namespace lumora {

// The small stay-on-top tool window that explains the skins list's three icons. Closing it
// (close box, Esc, its popup menu's item) only hides it.
class TLegendForm {
public:
    // Creates the window hidden, owned by `owner`, at 52, 81 on the screen (scaled for the
    // monitor's DPI). Throws std::runtime_error when it cannot be made.
    explicit TLegendForm(HWND owner);
    ~TLegendForm();
    TLegendForm(const TLegendForm&) = delete;
    TLegendForm& operator=(const TLegendForm&) = delete;

    HWND Handle() const { return hwnd_; }
    bool Visible() const { return IsWindowVisible(hwnd_) != FALSE; }
    void SetVisible(bool visible);

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    int Scale(int x) const { return MulDiv(x, dpi_, 96); }

    HWND hwnd_ = nullptr;
    HFONT font_ = nullptr;
    UINT dpi_ = 96;
};

} // namespace lumora
