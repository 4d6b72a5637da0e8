#pragma once

#include "Bitmap.h"

#include <optional>

namespace lumora {

// Where the main clock window goes: the corner it keeps fixed, its bounds around the clock, and
// its position at show time. Every function is pure; the screen is passed in, so the rules work
// on any monitor of a multi-screen desktop (see ScreenForWindow).

// The screen corner that the window keeps in place when its size changes.
enum AnchorCorner : int {
    acTopLeft = 0,
    acBottomLeft = 1,
    acTopRight = 2,
    acBottomRight = 3,
};

// Distance below which a window corner counts as being at the matching screen corner.
inline constexpr double kAnchorSnapDistance = 80.0;

// The corner of `screen` nearest to the matching corner of `window` when that distance is below
// 80 pixels (ties go to the lower index: top-left, bottom-left, top-right, bottom-right);
// acTopLeft when every corner is 80 pixels or more away. Never fails.
AnchorCorner ChooseAnchorCorner(const Rect& window, const Rect& screen);

// The clock's place and size inside the main window.
struct ClockBox {
    int left = 1;
    int width = 0;
    int height = 0;
};

// The window bounds that hold `clock` with a one-pixel frame on every side, given the window's
// current bounds: the `anchor` corner stays where it is, then the window is pushed onto `screen`
// (left and top edges first, then right and bottom, so a window larger than the screen keeps its
// right and bottom edges on it). Never fails.
Rect FitToClock(const Rect& window, const ClockBox& clock, AnchorCorner anchor, const Rect& screen);

// Where the window goes when the screen it was placed on (`from`) becomes `to` (its size
// changed, or it went away and `to` is the screen now nearest): the `anchor` corner keeps its
// distance from the same corner of the screen, so a clock in the bottom-right corner stays
// there. The result is not clamped; FitToClock pulls it onto `to`. Never fails.
Rect MoveToScreen(const Rect& window, AnchorCorner anchor, const Rect& from, const Rect& to);

// A window position in screen pixels.
struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// Offsets of the first-start position from the screen's right and bottom edges.
inline constexpr int kDefaultRightMargin = 10;
inline constexpr int kDefaultBottomMargin = 24;

// The window's position at show time: the stored `left` and `top` when present, else 10 pixels
// from the right edge and 24 pixels above the bottom edge of `screen` for a window of
// `width` x `height`. The result is not clamped; FitToClock pulls it onto the screen. Never
// fails.
Point RestorePosition(std::optional<int> left, std::optional<int> top, int width, int height,
                      const Rect& screen);

} // namespace lumora
