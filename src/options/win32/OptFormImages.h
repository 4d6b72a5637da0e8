#pragma once

#include <windows.h>

#include <commctrl.h>

namespace lumora {

// The options window's pictures, drawn with GDI at their designed size (16 x 16 or 32 x 32)
// and enlarged to `side` pixels for the monitor's DPI.

// The skins list's six small icons, in the order of TSkinEntry::ImageIndex (0 a closed folder,
// 1 an open folder, 2 a lightning bolt, 3 a sheet with digits, 4 a folder with digits, 5 an
// open folder with digits). The caller destroys the list; null when it cannot be made.
HIMAGELIST CreateSmallSkinIcons(int side);

// The side list's four large icons (0 a window with a gear, 1 a blue wavy pattern, 2 a folder
// with a green tool, 3 a folder with a clock), on the side panel's colour.
HIMAGELIST CreateLargeIcons(int side, COLORREF background);

// Draws small icon `index` at (x, y), `side` pixels square, into `dc`.
void DrawSmallSkinIcon(HDC dc, int index, int x, int y, int side);

} // namespace lumora
