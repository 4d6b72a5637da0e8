#pragma once

#include "Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lumora {

// Icons wider or taller than this are refused (the largest size the icon format describes).
inline constexpr int kMaxIconSide = 256;
// Icon files larger than this are refused before anything is read.
inline constexpr std::size_t kMaxIconFileBytes = 1u << 20;

// An icon image: colours plus one opacity value per pixel (0 transparent, 255 opaque), rows
// top to bottom, `alpha` of size width x height.
struct IconImage {
    Bitmap image;
    std::vector<std::uint8_t> alpha;

    bool Empty() const { return image.Empty(); }
    bool operator==(const IconImage&) const = default;
};

// The result of decoding an icon file: the image, or an error text and an empty image.
struct DecodedIcon {
    IconImage icon;
    std::string error;
    bool Ok() const { return error.empty(); }
};

// Decodes the first image of an icon file (header, directory, image data). Reads uncompressed
// images of 1, 4, 8, 24 and 32 bits per pixel with their transparency mask; a 32-bit image
// with any non-zero alpha byte takes its opacity from those bytes. Fails with an error text on
// anything else (PNG images, cursors, truncated or inconsistent data, sides above kMaxIconSide,
// files above kMaxIconFileBytes); never reads outside `bytes`.
DecodedIcon DecodeIco(std::span<const std::uint8_t> bytes);

// Encodes `icon` as an icon file with one 32-bit image and its transparency mask (a pixel with
// opacity below 128 is marked transparent in the mask). An empty image, a missing or wrongly
// sized alpha plane, or a side above kMaxIconSide gives an empty result.
std::vector<std::uint8_t> EncodeIco(const IconImage& icon);

} // namespace lumora
