#pragma once

#include "Bitmap.h"

#include <QRect>

namespace lumora {

// The screen rectangle that the window rules use, from Qt's list of screens.

// The rectangle of the screen that holds the centre of `window` (the nearest screen when none
// does); the primary screen's for an empty `window`. An empty rectangle when Qt knows no screen.
Rect ScreenRectFor(const Rect& window);

// The primary screen's rectangle; empty when Qt knows no screen.
Rect PrimaryScreenRect();

// Conversions between Qt's rectangles and ours (right and bottom exclusive).
Rect RectOf(const QRect& r);
QRect QRectOf(const Rect& r);

} // namespace lumora
