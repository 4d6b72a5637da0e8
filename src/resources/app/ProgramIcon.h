#pragma once

#include <QIcon>

namespace lumora {

// The program's icon (a small clock face showing green digits) at every size it is drawn at:
// the caption icon, the about box, the window manager's icon and the task bar.
QIcon ProgramIcon();

} // namespace lumora
