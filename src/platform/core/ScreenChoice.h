#pragma once

#include "Bitmap.h"

#include <cstddef>
#include <vector>

namespace lumora {

// Which monitor's rectangle the window-placement rules use on a desktop with several screens,
// and where a window goes on it. Every function is pure and never fails.

// The index in `screens` of the screen that holds the centre of `window`; when none does, the
// screen nearest to that centre (the first of equally near ones); `primary` when `screens` is
// empty or `window` is empty (nothing placed yet). Never fails; the caller passes a valid
// `primary` whenever `screens` is not empty.
std::size_t ScreenForWindow(const std::vector<Rect>& screens, const Rect& window,
                            std::size_t primary);

// `window` moved (never resized) so that it lies on `screen`: pushed in from the right and
// bottom edges first, then from the left and top, so that a window larger than the screen
// keeps its top-left corner, where its caption is, on the screen. An empty `screen` leaves
// the window where it is.
Rect KeepOnScreen(const Rect& window, const Rect& screen);

// A window of `window`'s size centred on `screen` (rounded towards the top-left), kept on it.
Rect CentredOn(const Rect& window, const Rect& screen);

// A window of `window`'s size beside `anchor`, `gap` pixels away: to its right with the top
// edges aligned, else to its left, else below it, else above it, whichever first lies wholly on
// `screen`; when none does, the right-hand place kept on the screen.
Rect Beside(const Rect& window, const Rect& anchor, const Rect& screen, int gap);

} // namespace lumora
