#pragma once

#include <QPoint>

#include <optional>

class QWidget;

namespace lumora {

// Window-manager hints that Qt has no flag for: the clock window skips the taskbar and the
// pager and is shown on every workspace. Both calls do nothing on platforms other than X11.

// Writes the hints on the window's X11 window before it is mapped; `window` must be a top-level
// widget. Qt keeps these states when it adds its own at mapping time.
void PrepareWindowState(QWidget* window);

// Asks the window manager again for the same hints on a mapped window (a window manager drops
// them at every unmap, so this runs at every show).
void ReassertWindowState(QWidget* window);

// Where the X server has the top-left corner of the window's contents on the screen; nothing on
// other platforms or before the window exists. Some window managers (weston's for XWayland) move
// a window without telling it where to, so Qt's idea of its position can be stale.
std::optional<QPoint> X11ScreenPosition(const QWidget* window);

} // namespace lumora
