#pragma once

#include <cstdint>
#include <vector>

namespace lumora {

// A colour: red in the low byte, then green and blue (0x00BBGGRR). -1 stands for "no colour";
// a pixel read outside a bitmap gives it.
using Color = std::int32_t;
inline constexpr Color kNoColor = -1;

inline constexpr Color RGB(int r, int g, int b) {
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// Rectangles are half-open everywhere in the program: right and bottom are exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

// A 32-bit picture of colours in 0x00BBGGRR form, rows top to bottom. An empty bitmap is 0 x 0.
class Bitmap {
public:
    Bitmap() = default;
    // A width x height bitmap filled with `fill`. Negative sizes count as 0.
    Bitmap(int width, int height, Color fill = 0);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // The colour at (x, y), or -1 when the point lies outside the bitmap.
    Color Pixel(int x, int y) const;
    // Sets (x, y); a point outside the bitmap is ignored.
    void SetPixel(int x, int y, Color c);

    // Changes the size, keeping the pixels of the overlapping top-left area; new pixels are
    // black. Negative sizes count as 0.
    void Resize(int width, int height);

    // Fills `r`, clipped to the bitmap, with `c`.
    void Fill(const Rect& r, Color c);
    void FillAll(Color c) { Fill({0, 0, width_, height_}, c); }

    // Opaque copy of `src`'s rectangle `from` to this bitmap's rectangle of the same size at
    // (`x`, `y`). Source pixels outside `src` are skipped, and so are destination pixels
    // outside this bitmap.
    void CopyRect(int x, int y, const Bitmap& src, const Rect& from);

    // The raw pixels, row after row.
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
    std::vector<std::uint32_t>& Pixels() { return pixels_; }

    bool operator==(const Bitmap&) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

} // namespace lumora
