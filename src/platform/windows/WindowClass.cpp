/*
 * Fills a WNDCLASSEXW from the look given and registers it for the running module.
 */
#include "WindowClass.h"

namespace lumora {

ATOM RegisterWindowClass(const wchar_t* name, WNDPROC proc, WindowClassLook look) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = look.style;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    if (look.programIcon)
        wc.hIcon = LoadIconW(wc.hInstance, MAKEINTRESOURCEW(1));
    if (look.buttonFaceBackground)
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    return RegisterClassExW(&wc);
}

} // namespace lumora
