#pragma once

#include "Bitmap.h"

#include <cstddef>
#include <vector>

namespace lumora {

// Which monitor's rectangle the window-placement rules use on a desktop with several screens.

// The index in `screens` of the screen that holds the centre of `window`; when none does, the
// screen nearest to that centre (the first of equally near ones); `primary` when `screens` is
// empty or `window` is empty (nothing placed yet). Never fails; the caller passes a valid
// `primary` whenever `screens` is not empty.
std::size_t ScreenForWindow(const std::vector<Rect>& screens, const Rect& window,
                            std::size_t primary);

} // namespace lumora
