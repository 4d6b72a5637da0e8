#pragma once

#include <windows.h>

#include <memory>

namespace lumora {

class TGradientCaption;
struct TSystemColors;

// The gradient caption of a window with a standard frame: the caption's share of the
// non-client painting is taken over, built off-screen (background, small icon, caption buttons,
// text) and copied in one BitBlt; the system paints the rest of the frame. The caption is
// painted again after every message that makes the system draw its own.
//
// The caption's icon and buttons follow the window's styles: a sizing frame, a tool window,
// the system menu, the minimise, maximise and help boxes.
//
// Use: a member of the window's class, its Handle called first in the window procedure, and
// Attach once the window exists.
class GradientCaptionFrame {
public:
    GradientCaptionFrame();
    ~GradientCaptionFrame();
    GradientCaptionFrame(const GradientCaptionFrame&) = delete;
    GradientCaptionFrame& operator=(const GradientCaptionFrame&) = delete;

    // Reads the desktop's colours and caption font for `hwnd` and keeps the system's own
    // caption drawing from painting over this one.
    void Attach(HWND hwnd);
    // Handles the caption's messages; true when `result` is the message's result and the
    // window procedure should return it, false when the window procedure goes on as usual.
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    bool CaptionActive() const;
    void PaintCaption(bool active);
    // Draws the caption into `dc` (window coordinates) and returns its rectangle there.
    RECT DrawCaption(HDC dc, bool active);
    void CreateCaptionFont();

    HWND hwnd_ = nullptr;
    std::unique_ptr<TGradientCaption> caption_; // its colour names clash with the system's
    HFONT font_ = nullptr;
};

} // namespace lumora
