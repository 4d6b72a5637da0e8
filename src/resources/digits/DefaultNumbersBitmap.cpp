/*
 * Paints the built-in digit strip from a character grid compiled into the program, one string per
 * pixel row. A compile-time check holds every row to the strip width, and the drawing loop turns
 * each character into a pixel.
 */
#include "DefaultNumbersBitmap.h"

#include <array>
#include <string_view>

namespace lumora {
namespace {

// Eleven cells nine pixels wide lie side by side: 11 × 9 = 99.
constexpr int kStripWidth = 99;
constexpr int kStripHeight = 13;

// One character a pixel: X green stroke, o grey segment end, . black.
constexpr std::array<std::string_view, kStripHeight> kStripRows = {
    "oXXXXXXXo........XoXXXXXXXooXXXXXXXoX.......XoXXXXXXXooXXXXXXXoXXXXXXXXooXXXXXXXooXXXXXXXo...."
    ".....",
    "X.......X........X........X........XX.......XX........X................XX.......XX.......X...."
    ".....",
    "X.......X........X........X........XX.......XX........X................XX.......XX.......X...."
    ".....",
    "X.......X........X........X........XX.......XX........X................XX.......XX.......X...."
    ".....",
    "X.......X........X........X........XX.......XX........X................XX.......XX.......X...."
    ".....",
    "X.......X........X........X........XX.......XX........X................XX.......XX.......X...."
    ".....",
    "X.......X........XoXXXXXXXooXXXXXXXooXXXXXXXXoXXXXXXXoXXXXXXXXo........XoXXXXXXXooXXXXXXXX...."
    ".....",
    "X.......X........XX................X........X........XX.......X........XX.......X........X...."
    ".....",
    "X.......X........XX................X........X........XX.......X........XX.......X........X...."
    ".....",
    "X.......X........XX................X........X........XX.......X........XX.......X........X...."
    ".....",
    "X.......X........XX................X........X........XX.......X........XX.......X........X...."
    ".....",
    "X.......X........XX................X........X........XX.......X........XX.......X........X...."
    ".....",
    "oXXXXXXXo........XoXXXXXXXooXXXXXXXo........XoXXXXXXXooXXXXXXXo........XoXXXXXXXooXXXXXXXo...."
    ".....",
};

// A row of the wrong length stops the build, so the loop below never indexes past the end of a
// shorter row.
static_assert([] {
    for (std::string_view row : kStripRows)
        if (row.size() != kStripWidth)
            return false;
    return true;
}());

} // namespace

Bitmap DefaultNumbersBitmap() {
    // The strip starts all black, so only 'X' and 'o' need setting; '.' and any other character
    // stay black.
    Bitmap strip(kStripWidth, kStripHeight, RGB(0, 0, 0));
    for (int y = 0; y < kStripHeight; ++y) {
        for (int x = 0; x < kStripWidth; ++x) {
            // The row index comes first because kStripRows holds rows, and x runs across one row's
            // characters.
            const char c = kStripRows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (c == 'X')
                strip.SetPixel(x, y, RGB(0, 255, 0));
            else if (c == 'o')
                strip.SetPixel(x, y, RGB(128, 128, 128));
        }
    }
    return strip;
}

} // namespace lumora
