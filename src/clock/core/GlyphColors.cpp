/*
 * Derives a skin's background and stroke colours from sample pixels of its digit glyphs.
 * PickColors takes the most frequent sample around slots 1, 4 and 7 as the background. It then
 * takes the stroke from the samples of slot 0 whose channel sum lies farthest from that
 * background, so the background must be found first.
 */
#include "GlyphColors.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace lumora {
namespace {

int ChannelSum(Color c) {
    // A colour of -1 reads as 0xFFFFFFFF here, so its sum is 765, the same as white.
    const auto u = static_cast<std::uint32_t>(c);
    return static_cast<int>((u & 0xFF) + ((u >> 8) & 0xFF) + ((u >> 16) & 0xFF));
}

} // namespace

int ColorDistance(Color a, Color b) {
    return std::abs(ChannelSum(a) - ChannelSum(b));
}

Color MostFrequentColor(std::span<const Color> colors) {
    if (colors.empty())
        return kNoColor;
    // Each element is counted over the whole list, n² comparisons for n samples. With {5, 7, 7, 5}
    // the 5 reaches count 2 first and the 7 only ties, so 5 is kept.
    Color best = colors.front();
    std::ptrdiff_t bestCount = 1;
    for (Color c : colors) {
        const std::ptrdiff_t count = std::count(colors.begin(), colors.end(), c);
        if (count > bestCount) {
            best = c;
            bestCount = count;
        }
    }
    return best;
}

Color FarthestColor(Color reference, std::span<const Color> colors) {
    if (colors.empty())
        return kNoColor;
    Color best = colors.front();
    // The first element is the starting value even when it is -1; later -1 samples are skipped.
    for (std::size_t i = 1; i < colors.size(); ++i) {
        const Color c = colors[i];
        if (c >= 0 && ColorDistance(c, reference) > ColorDistance(best, reference))
            best = c;
    }
    return best;
}

GlyphColors PickColors(const GlyphSlots& glyphSlots) {
    const Bitmap& one = glyphSlots[1];
    const Bitmap& four = glyphSlots[4];
    const Bitmap& seven = glyphSlots[7];
    const int h = one.Height();
    // The first point lies one row below the glyph on purpose: skins were made against this
    // sampling, so a background has to show up at least twice among the other seven.
    const std::array<Color, 8> background = {
        one.Pixel(1, h + 1),  one.Pixel(1, h - 3),  one.Pixel(3, 2),       one.Pixel(3, h - 2),
        four.Pixel(1, h - 2), four.Pixel(3, h - 2), seven.Pixel(2, h - 2), seven.Pixel(1, h - 2)};
    GlyphColors colors;
    colors.back = MostFrequentColor(background);

    const Bitmap& zero = glyphSlots[0];
    // For a 9 x 13 glyph u = 1, w3 = 3 and h3 = 4. The last sample then reads (9, 6), one column
    // past the glyph, which gives -1 and is passed over by FarthestColor.
    const int u = std::max(zero.Height() / 8, 1);
    const int w3 = zero.Width() / 3;
    const int h3 = zero.Height() / 3;
    // Several y values come from the width third, as in every skin the clock has shown.
    const std::array<Color, 13> strokes = {zero.Pixel(0, 2),
                                           zero.Pixel(0, 1),
                                           zero.Pixel(1, 2),
                                           zero.Pixel(u + 1, u + 2),
                                           zero.Pixel(2 * u + 1, 2 * u + 2),
                                           zero.Pixel(3 * u + 1, 3 * u + 2),
                                           zero.Pixel(3 * u + 1, 3 * u + 2),
                                           zero.Pixel(w3 + u, h3 + u),
                                           zero.Pixel(w3 + 2 * u, w3 + 2 * u),
                                           zero.Pixel(w3 + 3 * u, w3 + 3 * u),
                                           zero.Pixel(2 * w3 + u, h3 + u),
                                           zero.Pixel(2 * w3 + 2 * u, w3 + 2 * u),
                                           zero.Pixel(2 * w3 + 3 * u, w3 + 3 * u)};
    colors.fore = FarthestColor(colors.back, strokes);
    return colors;
}

} // namespace lumora
