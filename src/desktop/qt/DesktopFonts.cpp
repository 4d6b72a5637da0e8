#include "DesktopFonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace lumora {

QFont DesktopSansSerif(int pixelSize, bool bold) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QStringList families;
    if (!font.family().isEmpty())
        families << font.family();
    families << QStringLiteral("DejaVu Sans");
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize > 0 ? pixelSize : 11);
    font.setBold(bold);
    return font;
}

} // namespace lumora
