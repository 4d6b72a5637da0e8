#pragma once

#include "Bitmap.h"
#include "PngReference.h"

#include <string>

namespace lumora::test {

// "" when `image` shows the same colours as `reference`, else the first difference found.
// Alpha is ignored, except that fully transparent reference pixels have no colour to compare.
// Samples may differ by `tolerance` (at least one step for 16-bit references, which are
// rounded to 8 bits here).
inline std::string CompareWithReference(const Bitmap& image, const PngReference& reference,
                                        int tolerance = 0) {
    if (!reference.error.empty())
        return reference.error;
    if (image.Width() != reference.width || image.Height() != reference.height)
        return "size " + std::to_string(image.Width()) + "x" + std::to_string(image.Height()) +
               ", reference " + std::to_string(reference.width) + "x" +
               std::to_string(reference.height);
    if (reference.bitDepth == 16 && tolerance < 1)
        tolerance = 1;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            if (reference.Sample8(x, y, 3) == 0)
                continue;
            const Color c = image.Pixel(x, y);
            for (int ch = 0; ch < 3; ++ch) {
                const int got = (c >> (8 * ch)) & 0xFF;
                const int want = reference.Sample8(x, y, ch);
                if (got - want > tolerance || want - got > tolerance)
                    return "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") channel " +
                           std::to_string(ch) + " is " + std::to_string(got) + ", reference " +
                           std::to_string(want);
            }
        }
    return {};
}

} // namespace lumora::test
