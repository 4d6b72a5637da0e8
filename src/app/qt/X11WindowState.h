#pragma once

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

} // namespace lumora
