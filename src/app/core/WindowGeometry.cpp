/*
 * Pure rectangle arithmetic for the main window. It picks the anchor corner by distance, sizes the
 * window around the clock box and pulls it onto the screen, carries the anchor's offset to another
 * screen, and gives the start position. None of these functions clamps except FitToClock.
 */
#include "WindowGeometry.h"

#include <cmath>

namespace lumora {

AnchorCorner ChooseAnchorCorner(const Rect& window, const Rect& screen) {
    struct CornerPair {
        double wx, wy, sx, sy;
    };
    // The order of the pairs matches the AnchorCorner values, so bestIndex converts straight to
    // the corner.
    const CornerPair pairs[4] = {
        {double(window.left), double(window.top), double(screen.left), double(screen.top)},
        {double(window.left), double(window.bottom), double(screen.left), double(screen.bottom)},
        {double(window.right), double(window.top), double(screen.right), double(screen.top)},
        {double(window.right), double(window.bottom), double(screen.right), double(screen.bottom)},
    };
    // Any distance of 10000 or more is never recorded; the result is then acTopLeft anyway,
    // because best stays above kAnchorSnapDistance.
    double best = 10000.0;
    int bestIndex = 0;
    for (int i = 0; i < 4; ++i) {
        // For a window ending at right 1910 and bottom 1056 on a 1920x1080 screen, bottom-right is
        // hypot(10, 24) = 26 away, so acBottomRight is chosen.
        const double d = std::hypot(pairs[i].wx - pairs[i].sx, pairs[i].wy - pairs[i].sy);
        if (d < best) {
            best = d;
            bestIndex = i;
        }
    }
    return best < kAnchorSnapDistance ? static_cast<AnchorCorner>(bestIndex) : acTopLeft;
}

Rect FitToClock(const Rect& window, const ClockBox& clock, AnchorCorner anchor,
                const Rect& screen) {
    // The width counts the clock's left offset plus one frame pixel on the right. With left 1 and
    // width 100, w is 102; the height adds the top and bottom frame, so h is height + 2.
    const int w = clock.left + clock.width + 1;
    const int h = clock.height + 2;
    int l = window.left;
    int t = window.top;
    // A bottom anchor moves the top so the bottom edge stays put: a window 50 high growing to 60
    // moves up by 10.
    if (anchor == acBottomLeft || anchor == acBottomRight)
        t += window.Height() - h;
    if (anchor == acTopRight || anchor == acBottomRight)
        l += window.Width() - w;
    // Right and bottom are clamped last, so they win over left and top when the window is wider or
    // taller than the screen.
    if (l < screen.left)
        l = screen.left;
    if (t < screen.top)
        t = screen.top;
    if (l > screen.right - w)
        l = screen.right - w;
    if (t > screen.bottom - h)
        t = screen.bottom - h;
    return {l, t, l + w, t + h};
}

Rect MoveToScreen(const Rect& window, AnchorCorner anchor, const Rect& from, const Rect& to) {
    const bool right = anchor == acTopRight || anchor == acBottomRight;
    const bool bottom = anchor == acBottomLeft || anchor == acBottomRight;
    // With a right anchor, moving from a screen with right 1920 to one with right 2560 turns a
    // window right of 1910 into 2550.
    const int l = right ? to.right - (from.right - window.right) - window.Width()
                        : to.left + (window.left - from.left);
    const int t = bottom ? to.bottom - (from.bottom - window.bottom) - window.Height()
                         : to.top + (window.top - from.top);
    return {l, t, l + window.Width(), t + window.Height()};
}

Point RestorePosition(std::optional<int> left, std::optional<int> top, int width, int height,
                      const Rect& screen) {
    // On a screen with right 1920 and bottom 1080, a 200x80 window gets (1710, 976).
    return {left.value_or(screen.right - width - kDefaultRightMargin),
            top.value_or(screen.bottom - height - kDefaultBottomMargin)};
}

} // namespace lumora
