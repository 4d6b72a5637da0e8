/*
 * Picks a screen for a window by its centre. It returns the first screen holding the centre;
 * otherwise it returns the screen at the smallest squared distance. All the arithmetic is in
 * doubled 64-bit units, so half-pixel centres stay exact and sums of coordinates cannot overflow
 * int.
 */
#include "ScreenChoice.h"

#include <cstdint>
#include <limits>

namespace lumora {
namespace {

// Squared distance from (x2, y2), in doubled pixel units, to the half-open rectangle r.
std::int64_t DistanceSquared2(const Rect& r, std::int64_t x2, std::int64_t y2) {
    // The last pixel inside is right-1 and bottom-1. For left 0 and right 1920, l is 0 and rt is
    // 3838; a centre at x2 3900 gives dx 62, which is 31 pixels.
    const std::int64_t l = 2 * std::int64_t(r.left), t = 2 * std::int64_t(r.top);
    const std::int64_t rt = 2 * (std::int64_t(r.right) - 1), b = 2 * (std::int64_t(r.bottom) - 1);
    const std::int64_t dx = x2 < l ? l - x2 : (x2 > rt ? x2 - rt : 0);
    const std::int64_t dy = y2 < t ? t - y2 : (y2 > b ? y2 - b : 0);
    return dx * dx + dy * dy;
}

} // namespace

std::size_t ScreenForWindow(const std::vector<Rect>& screens, const Rect& window,
                            std::size_t primary) {
    // `primary` is returned here without a range check.
    if (screens.empty() || window.Width() <= 0 || window.Height() <= 0)
        return primary;
    // The centre in doubled units keeps half pixels exact.
    const std::int64_t cx2 = std::int64_t(window.left) + window.right;
    const std::int64_t cy2 = std::int64_t(window.top) + window.bottom;
    // This fallback stays in force when every screen has zero size.
    std::size_t best = primary < screens.size() ? primary : 0;
    std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const Rect& s = screens[i];
        if (s.Width() <= 0 || s.Height() <= 0)
            continue;
        // The test is half-open like the rectangles: a centre exactly on s.right belongs to the
        // next screen.
        if (cx2 >= 2 * std::int64_t(s.left) && cx2 < 2 * std::int64_t(s.right) &&
            cy2 >= 2 * std::int64_t(s.top) && cy2 < 2 * std::int64_t(s.bottom))
            return i;
        const std::int64_t d = DistanceSquared2(s, cx2, cy2);
        // The strict < keeps the first of equally near screens.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

} // namespace lumora
