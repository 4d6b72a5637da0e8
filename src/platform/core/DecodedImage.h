#pragma once

#include "Bitmap.h"

#include <cstddef>
#include <string>

namespace lumora {

// Limits every image reader enforces before it allocates: no side longer than kMaxImageSide
// pixels and no picture of more than kMaxImagePixelBytes bytes of 32-bit pixels.
inline constexpr int kMaxImageSide = 16384;
inline constexpr std::size_t kMaxImagePixelBytes = 64u << 20;

// What an image reader gives back: the picture and, for formats that carry one, its comment
// text. On failure `error` says why and `bitmap` is empty.
struct DecodedImage {
    Bitmap bitmap;
    std::string comment;
    std::string error;
    bool Ok() const { return error.empty(); }
};

// True when a width x height picture of 32-bit pixels stays within the limits above (both
// sides must be at least 1).
inline bool ImageSizeAllowed(long long width, long long height) {
    if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide)
        return false;
    return static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) * 4u <=
           kMaxImagePixelBytes;
}

// A failed decode with the given reason.
inline DecodedImage ImageError(std::string reason) {
    DecodedImage result;
    result.error = std::move(reason);
    return result;
}

} // namespace lumora
