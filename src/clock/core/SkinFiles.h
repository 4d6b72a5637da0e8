#pragma once

#include "Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace lumora {

// The largest skin image file the clock reads.
inline constexpr std::size_t kMaxSkinFileBytes = 96u << 20;

// The most pixels one skin may decode, all its pictures together: 4 Mi pixels, 16 MiB of
// 32-bit pixels. Real skins use a few hundred thousand; a small file that unpacks to a huge
// picture (RLE, GIF) cannot take the clock's memory past a small multiple of its usual size.
inline constexpr std::int64_t kMaxSkinPixels = std::int64_t{4} << 20;

// What is left of one skin's pixel allowance while its pictures load. A picture that would
// go over it is not decoded (its size is read from its header first) and marks the budget as
// exceeded.
class PixelBudget {
public:
    explicit PixelBudget(std::int64_t pixels = kMaxSkinPixels) : left_(pixels) {}
    // Takes width x height pixels; false (and Exceeded from then on) when they do not fit.
    bool Take(std::int64_t width, std::int64_t height);
    // True when a width x height picture would still fit, without taking it.
    bool Fits(std::int64_t width, std::int64_t height) const;
    bool Exceeded() const { return exceeded_; }
    void MarkExceeded() { exceeded_ = true; }

private:
    std::int64_t left_;
    bool exceeded_ = false;
};

// Loads the Windows bitmap file at `path` into `target`. Returns false, leaving `target` as it
// was, when the file cannot be read or decoded, or when its pixels do not fit `budget` (when
// one is given).
bool LoadBitmapFile(Bitmap& target, const std::string& path, PixelBudget* budget = nullptr);

// Loads a ".bmp" or ".gif" file (extension in any letter case) into `target`. `comment` is
// cleared first and, for a GIF, receives the comment text of its first frame. Returns false,
// leaving `target` as it was, for another extension, a file that cannot be read or decoded,
// or one whose pixels do not fit `budget` (when one is given).
bool LoadImageFile(Bitmap& target, const std::string& path, std::string& comment,
                   PixelBudget* budget = nullptr);

} // namespace lumora
