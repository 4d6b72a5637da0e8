#pragma once

#include <QFont>

namespace lumora {

// The desktop's sans-serif font (DejaVu Sans when the desktop names none) at `pixelSize`
// pixels, bold on request; it carries Cyrillic. Stands in for the classic dialog font
// (height -11) and its larger relatives.
QFont DesktopSansSerif(int pixelSize, bool bold = false);

} // namespace lumora
