/*
 * Converts a TIcon into an ARGB32 QImage row by row, combining each pixel with its entry in the
 * separate alpha plane through ToQRgb. TrayIconQIcon wraps the result and passes a null image on
 * as a null icon.
 */
#include "TrayIconImage.h"

#include "QtColor.h"

#include <QPixmap>

namespace lumora {

QImage TrayIconImage(const TIcon& icon) {
    if (icon.Empty()) {
        return {};
    }
    const IconImage& source = icon.Image();
    const int width = source.image.Width();
    const int height = source.image.Height();
    QImage out(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The alpha plane is row-major with the image's width, so pixel (3,2) of a 16-wide
            // icon reads alpha[2*16+3] = alpha[35].
            line[x] = ToQRgb(source.image.Pixel(x, y),
                             source.alpha[static_cast<std::size_t>(y) * width + x]);
        }
    }
    return out;
}

QIcon TrayIconQIcon(const TIcon& icon) {
    const QImage image = TrayIconImage(icon);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

} // namespace lumora
