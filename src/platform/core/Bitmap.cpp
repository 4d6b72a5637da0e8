/*
 * Stores pixels row-major in one vector, index y * width + x, and keeps zero-area bitmaps as
 * exactly 0 x 0 with no pixels. Every accessor and copy clips against the bounds, and Resize
 * builds a black bitmap and copies the overlap into it with CopyRect.
 */
#include "Bitmap.h"

#include <algorithm>

namespace lumora {

Bitmap::Bitmap(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
              static_cast<std::uint32_t>(fill)) {
    // A 5 x 0 request becomes 0 x 0, so Empty and equality see a single empty form.
    if (width_ == 0 || height_ == 0) {
        width_ = height_ = 0;
        pixels_.clear();
    }
}

Color Bitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return kNoColor;
    // In a 4-wide bitmap, (1, 2) is element 9.
    return static_cast<Color>(pixels_[static_cast<std::size_t>(y) * width_ + x]);
}

void Bitmap::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = static_cast<std::uint32_t>(c);
}

void Bitmap::Resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == 0 || height == 0)
        width = height = 0;
    if (width == width_ && height == height_)
        return;
    Bitmap resized(width, height, 0);
    resized.CopyRect(0, 0, *this, {0, 0, width_, height_});
    *this = std::move(resized);
}

void Bitmap::Fill(const Rect& r, Color c) {
    const int left = std::max(r.left, 0), right = std::min(r.right, width_);
    const int top = std::max(r.top, 0), bottom = std::min(r.bottom, height_);
    if (left >= right)
        return;
    for (int y = top; y < bottom; ++y) {
        auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
        std::fill(row + left, row + right, static_cast<std::uint32_t>(c));
    }
}

void Bitmap::CopyRect(int x, int y, const Bitmap& src, const Rect& from) {
    // Clip the source rectangle to the source, then the shifted result to this bitmap.
    int sl = from.left, st = from.top, sr = from.right, sb = from.bottom;
    int dx = x, dy = y;
    // Source pixels left of or above src shift the destination instead: copying {-2, 0, 3, 2} to x
    // = 1 in a 4-wide bitmap from a source at least 3 wide gives sl = 0, dx = 3, then sr = 1, so
    // source column 0 lands at column 3.
    if (sl < 0) {
        dx -= sl;
        sl = 0;
    }
    if (st < 0) {
        dy -= st;
        st = 0;
    }
    sr = std::min(sr, src.width_);
    sb = std::min(sb, src.height_);
    if (dx < 0) {
        sl -= dx;
        dx = 0;
    }
    if (dy < 0) {
        st -= dy;
        dy = 0;
    }
    sr = std::min(sr, sl + (width_ - dx));
    sb = std::min(sb, st + (height_ - dy));
    if (sl >= sr || st >= sb)
        return;
    // A copy within one bitmap goes through a snapshot so overlapping rows are not read after
    // being overwritten; the call restarts with the original arguments.
    if (&src == this) {
        const Bitmap copy = src;
        CopyRect(x, y, copy, from);
        return;
    }
    const int w = sr - sl;
    for (int row = 0; row < sb - st; ++row) {
        const auto* s = src.pixels_.data() + static_cast<std::size_t>(st + row) * src.width_ + sl;
        auto* d = pixels_.data() + static_cast<std::size_t>(dy + row) * width_ + dx;
        std::copy(s, s + w, d);
    }
}

} // namespace lumora
