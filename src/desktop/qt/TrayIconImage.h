#pragma once

#include "TIcon.h"

#include <QIcon>
#include <QImage>

namespace lumora {

// The picture of `icon` as a Qt image with alpha (a null image for an empty icon).
QImage TrayIconImage(const TIcon& icon);
// The same as a Qt icon (a null icon for an empty icon).
QIcon TrayIconQIcon(const TIcon& icon);

} // namespace lumora
