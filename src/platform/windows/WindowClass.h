#pragma once

#include <windows.h>

namespace lumora {

// What a window class of the program adds to the defaults: the arrow cursor, no background
// brush (the window paints everything), no icon.
struct WindowClassLook {
    UINT style = 0;
    bool buttonFaceBackground = false; // the dialog colour under the window's controls
    bool programIcon = false;          // the program's own icon (its first icon resource)
};

// Registers the class `name` of this program with the window procedure `proc`. The atom, or 0
// when the system refuses.
ATOM RegisterWindowClass(const wchar_t* name, WNDPROC proc, WindowClassLook look = {});

} // namespace lumora
