#pragma once

#include "LinkAddresses.h"

#include <windows.h>

namespace lumora {

// The program's about box: name, version, disclaimer, copyright, a mail link and a web link
// (hyperlink labels that open their address with the shell), and a thanks panel that its
// button shows and hides. Shown modally; it always reopens without the thanks panel.
class TAboutBoxRus {
public:
    // Shows the box modal to `owner` (disabled meanwhile) until it is closed.
    static void ShowModal(HWND owner, const LinkAddresses& addresses);
};

} // namespace lumora
