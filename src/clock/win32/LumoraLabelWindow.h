#pragma once

#include "TLumoraLabel.h"

#include <windows.h>

#include <functional>

namespace lumora {

// The clock face as a child window: paints the control's finished picture through a DIB
// section in WM_PAINT (nothing is erased first, so it never flickers), follows the control's
// resize and repaint requests, shows the long date as its tooltip and hands its mouse input to
// the owner's handlers.
class LumoraLabelWindow final : public TLumoraLabelHost {
public:
    // Mouse input on the clock, in client coordinates of the clock.
    struct Handlers {
        std::function<void(int x, int y)> mouseDown; // left button
        std::function<void(int x, int y)> mouseMove;
        std::function<void(int x, int y)> mouseUp; // left button
        std::function<void()> dblClick;            // left button
        std::function<void(int screenX, int screenY)> contextMenu;
    };

    // Creates the window as a child of `parent` at (1, 1) with the control's natural size.
    // Throws std::runtime_error when the window cannot be created.
    LumoraLabelWindow(HWND parent, const TimeSource& time, Handlers handlers);
    ~LumoraLabelWindow() override;
    LumoraLabelWindow(const LumoraLabelWindow&) = delete;
    LumoraLabelWindow& operator=(const LumoraLabelWindow&) = delete;

    HWND Handle() const { return hwnd_; }
    TLumoraLabel& Label() { return label_; }
    // The clock's left edge in its parent, and its size.
    int Left() const;
    void SetTooltip(const std::wstring& text);

    void RequestRepaint() override;
    void RequestResize(int width, int height) override;
    int CurrentWidth() const override;
    int CurrentHeight() const override;

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void OnPaint();
    void CreateTooltip();

    TLumoraLabel label_;
    Handlers handlers_;
    HWND hwnd_ = nullptr;
    HWND tooltip_ = nullptr;
    std::wstring tipText_;
};

} // namespace lumora
