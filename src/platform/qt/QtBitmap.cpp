/*
 * Converts a Bitmap into an RGB32 QImage one pixel at a time through ToQRgb.
 */
#include "QtBitmap.h"

#include "QtColor.h"

#include <cstddef>
#include <cstdint>

namespace lumora {

QImage ToQImage(const Bitmap& bitmap) {
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
    const auto& pixels = bitmap.Pixels();
    for (int y = 0; y < bitmap.Height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Bitmap rows are taken as packed one after another, so row y starts at y * Width; size_t
        // keeps the product from overflowing int.
        const std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * bitmap.Width();
        for (int x = 0; x < bitmap.Width(); ++x)
            line[x] = ToQRgb(static_cast<Color>(row[x]));
    }
    return image;
}

} // namespace lumora
