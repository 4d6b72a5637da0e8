#pragma once

#include <QFont>

namespace lumora {

// Liberation Sans (metrics of the classic Arial face; DejaVu Sans where it is missing) at
// `pixelSize` pixels, bold on request; it carries Cyrillic. Stands in for the classic dialog font
// (height -11) and its larger relatives, and is the application's font.
QFont DesktopSansSerif(int pixelSize, bool bold = false);

} // namespace lumora
