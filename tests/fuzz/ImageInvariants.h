#pragma once

#include "DecodedImage.h"

#include <string>

namespace lumora {

// "" when a reader's result keeps its promises (an error with an empty bitmap, or a picture
// within the size limits whose pixel store fits its size), else what is wrong.
inline std::string CheckDecodedImage(const DecodedImage& image) {
    if (!image.Ok())
        return image.bitmap.Empty() && image.bitmap.Pixels().empty() ? std::string()
                                                                     : "refused, but with a bitmap";
    if (!ImageSizeAllowed(image.bitmap.Width(), image.bitmap.Height()))
        return "decoded to an empty or oversized bitmap";
    if (image.bitmap.Pixels().size() !=
        static_cast<std::size_t>(image.bitmap.Width()) * image.bitmap.Height())
        return "pixel store does not match the size";
    for (std::uint32_t p : image.bitmap.Pixels())
        if (p > 0xFFFFFFu)
            return "a pixel is not an opaque 0x00BBGGRR colour";
    return {};
}

} // namespace lumora
