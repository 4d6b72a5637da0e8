#pragma once

#include <QRect>

class QWidget;

namespace lumora {

// Where the program's secondary windows go on a desktop of one or more screens, and how they
// stay on one when the screens change. `window` is always a top-level widget; its frame (the
// window manager's decoration, once known) counts as part of it.

// Moves `window` onto the screen that holds its centre (else the nearest one), whole when it
// fits there; nothing when it lies there already.
void KeepOnItsScreen(QWidget* window);

// Centres `window` on the screen that holds the centre of `near` (the primary screen for an
// empty `near`).
void CentreOnScreenOf(QWidget* window, const QRect& near);

// Places `window` beside `anchor` (to its right, else its left, below, above) on the screen
// that holds `anchor`'s centre.
void PlaceBeside(QWidget* window, const QRect& anchor);

// From now on, while `window` is shown, every change of the screens runs KeepOnItsScreen on it.
void FollowScreens(QWidget* window);

} // namespace lumora
