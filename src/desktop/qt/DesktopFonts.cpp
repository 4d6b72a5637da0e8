#include "DesktopFonts.h"

#include <QStringList>

namespace lumora {

QFont DesktopSansSerif(int pixelSize, bool bold) {
    // Named outright rather than taken from the desktop's default, which differs from machine to
    // machine and is often a wider face that cuts the forms' texts.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize > 0 ? pixelSize : 11);
    font.setBold(bold);
    return font;
}

} // namespace lumora
