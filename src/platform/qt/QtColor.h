#pragma once

#include "Bitmap.h"

#include <QColor>
#include <QRgb>

namespace lumora {

// The one conversion between our colours (0x00BBGGRR, red in the low byte) and Qt's. The high
// byte of a colour is ignored, so "no colour" (-1) converts to white: callers resolve it first.

// Our colour as Qt's 0xAARRGGBB pixel with the given alpha (opaque by default).
constexpr QRgb ToQRgb(Color c, int alpha = 255) {
    return qRgba(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                 static_cast<int>((c >> 16) & 0xFF), alpha);
}

// Our colour as an opaque QColor.
inline QColor ToQColor(Color c) {
    return QColor::fromRgb(ToQRgb(c));
}

// A QColor as our colour; its alpha is dropped.
inline Color ToColor(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}

} // namespace lumora
