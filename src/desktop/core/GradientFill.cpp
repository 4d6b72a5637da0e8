/*
 * Builds and paints caption gradients. CalculateGradientTable turns two colours into an evenly
 * spaced colour table. The table is painted either as flat bands by FillBandGradient, or by
 * FillStretchGradient, which stretches GradientStrip's one-pixel row across a rectangle with
 * nearest-pixel sampling. Colours hold red in the low byte, green in the next and blue in the
 * third.
 */
#include "GradientFill.h"

#include <algorithm>
#include <cmath>

namespace lumora {
namespace {

int Red(Color c) {
    return c & 0xFF;
}
int Green(Color c) {
    return (c >> 8) & 0xFF;
}
int Blue(Color c) {
    return (c >> 16) & 0xFF;
}

// Rounds to the nearest integer with ties to even (the current rounding mode is never changed
// by the program, so nearbyint rounds half to even).
int RoundEven(double v) {
    return static_cast<int>(std::nearbyint(v));
}

// Example: start 0 and step 2.5 give 0 + round(2.5) = 2 at j = 1, because ties go to even. The
// clamp keeps the channel within 0 to 255.
int Channel(int start, double step, int j) {
    return std::clamp(start + RoundEven(step * j), 0, 255);
}

} // namespace

std::vector<Color> CalculateGradientTable(Color start, Color stop, int steps) {
    std::vector<Color> table;
    if (steps < 1)
        return table;
    table.reserve(static_cast<std::size_t>(steps));
    // With one step the divisor is 1, but only j = 0 is used, so the single entry equals start.
    const double divisor = steps > 1 ? steps - 1 : 1;
    const double stepR = (Red(stop) - Red(start)) / divisor;
    const double stepG = (Green(stop) - Green(start)) / divisor;
    const double stepB = (Blue(stop) - Blue(start)) / divisor;
    for (int j = 0; j < steps; ++j)
        table.push_back(RGB(Channel(Red(start), stepR, j), Channel(Green(start), stepG, j),
                            Channel(Blue(start), stepB, j)));
    return table;
}

void FillBandGradient(Bitmap& target, const Rect& r, std::span<const Color> table) {
    if (table.empty() || r.Width() <= 0)
        return;
    // Example: W = 100 and N = 64 give w = 1.5625. Band 0 covers 0 to 2 and band 1 covers 2 to 3,
    // because each band's end is the next band's start, so bands neither gap nor overlap.
    const double w = static_cast<double>(r.Width()) / static_cast<double>(table.size());
    for (std::size_t j = 0; j < table.size(); ++j) {
        const int from = r.left + RoundEven(w * static_cast<double>(j));
        const int to = r.left + RoundEven(w * static_cast<double>(j + 1));
        target.Fill({from, r.top, to, r.bottom}, table[j]);
    }
}

Bitmap GradientStrip(std::span<const Color> table) {
    const int n = static_cast<int>(table.size());
    if (n < 2)
        return {};
    // Example: 64 entries give Q = 16 and a 144-pixel strip.
    const int q = n / 4;
    Bitmap strip(2 * n + q, 1);
    // The lead-in repeats entry 1, not entry 0: the caption's left edge keeps the look it has
    // always had.
    for (int x = 0; x < q; ++x)
        strip.SetPixel(x, 0, table[1]);
    for (int j = 0; j < n; ++j)
        strip.SetPixel(q + j, 0, table[static_cast<std::size_t>(j)]);
    for (int x = q + n; x < 2 * n + q; ++x)
        strip.SetPixel(x, 0, table.back());
    return strip;
}

void FillStretchGradient(Bitmap& target, const Rect& r, std::span<const Color> table) {
    const Bitmap strip = GradientStrip(table);
    const int width = r.Width();
    if (strip.Empty() || width <= 0 || r.Height() <= 0)
        return;
    // The clipped columns and rows; a rectangle wholly outside the target stops here.
    const int left = std::max(r.left, 0), right = std::min(r.right, target.Width());
    const int top = std::max(r.top, 0), bottom = std::min(r.bottom, target.Height());
    if (left >= right || top >= bottom)
        return;
    // One stretched row, copied into every row of the caption.
    const long long used = strip.Width() - 1;
    std::vector<std::uint32_t> row(static_cast<std::size_t>(right - left));
    for (int px = left; px < right; ++px)
        row[static_cast<std::size_t>(px - left)] = static_cast<std::uint32_t>(
            strip.Pixel(static_cast<int>((px - r.left) * used / width), 0));
    // The pixel vector is indexed as rows of target.Width() entries, and each clipped row gets the
    // same precomputed colours.
    auto& pixels = target.Pixels();
    for (int y = top; y < bottom; ++y)
        std::copy(row.begin(), row.end(),
                  pixels.begin() + static_cast<std::ptrdiff_t>(y) * target.Width() + left);
}

} // namespace lumora
