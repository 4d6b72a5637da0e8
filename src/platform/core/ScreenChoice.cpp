/*
 * Picks the screen a window belongs to and places windows on a screen, doing coordinate sums in 64
 * bits so that they cannot overflow int. ScreenForWindow chooses by the window's centre. CentredOn
 * and Beside compute a place, then hand it to KeepOnScreen, which moves it onto the screen without
 * resizing it.
 */
#include "ScreenChoice.h"

#include <cstdint>
#include <limits>

namespace lumora {
namespace {

// Squared distance from (x2, y2), in doubled pixel units, to the half-open rectangle r.
std::int64_t DistanceSquared2(const Rect& r, std::int64_t x2, std::int64_t y2) {
    // The half-open rectangle's last pixel is right-1; e.g. left 0, right 100 gives l 0 and rt
    // 198, so a doubled x of 199 is 1 away.
    const std::int64_t l = 2 * std::int64_t(r.left), t = 2 * std::int64_t(r.top);
    const std::int64_t rt = 2 * (std::int64_t(r.right) - 1), b = 2 * (std::int64_t(r.bottom) - 1);
    const std::int64_t dx = x2 < l ? l - x2 : (x2 > rt ? x2 - rt : 0);
    const std::int64_t dy = y2 < t ? t - y2 : (y2 > b ? y2 - b : 0);
    return dx * dx + dy * dy;
}

} // namespace

std::size_t ScreenForWindow(const std::vector<Rect>& screens, const Rect& window,
                            std::size_t primary) {
    if (screens.empty() || window.Width() <= 0 || window.Height() <= 0)
        return primary;
    // The centre in doubled units keeps half pixels exact.
    const std::int64_t cx2 = std::int64_t(window.left) + window.right;
    const std::int64_t cy2 = std::int64_t(window.top) + window.bottom;
    // An out-of-range primary falls back to 0; this is also the result when every screen is empty.
    std::size_t best = primary < screens.size() ? primary : 0;
    std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const Rect& s = screens[i];
        // An empty screen can neither hold the window nor be nearest to it.
        if (s.Width() <= 0 || s.Height() <= 0)
            continue;
        if (cx2 >= 2 * std::int64_t(s.left) && cx2 < 2 * std::int64_t(s.right) &&
            cy2 >= 2 * std::int64_t(s.top) && cy2 < 2 * std::int64_t(s.bottom))
            return i;
        const std::int64_t d = DistanceSquared2(s, cx2, cy2);
        // Strict comparison keeps the first of equally near screens.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

Rect KeepOnScreen(const Rect& window, const Rect& screen) {
    if (screen.Width() <= 0 || screen.Height() <= 0)
        return window;
    const std::int64_t w = window.Width(), h = window.Height();
    std::int64_t l = window.left, t = window.top;
    // Right and bottom go first, left and top last, so a window wider than the screen ends with l
    // at screen.left.
    if (l + w > screen.right)
        l = std::int64_t(screen.right) - w;
    if (t + h > screen.bottom)
        t = std::int64_t(screen.bottom) - h;
    if (l < screen.left)
        l = screen.left;
    if (t < screen.top)
        t = screen.top;
    return {int(l), int(t), int(l + w), int(t + h)};
}

Rect CentredOn(const Rect& window, const Rect& screen) {
    const std::int64_t w = window.Width(), h = window.Height();
    // Integer division; e.g. a screen from 0 to 100 and a width of 31 give l = 34, leaving 34
    // pixels left and 35 right.
    const std::int64_t l = screen.left + (std::int64_t(screen.Width()) - w) / 2;
    const std::int64_t t = screen.top + (std::int64_t(screen.Height()) - h) / 2;
    return KeepOnScreen({int(l), int(t), int(l + w), int(t + h)}, screen);
}

Rect Beside(const Rect& window, const Rect& anchor, const Rect& screen, int gap) {
    const int w = window.Width(), h = window.Height();
    const Rect places[4] = {
        {anchor.right + gap, anchor.top, anchor.right + gap + w, anchor.top + h},
        {anchor.left - gap - w, anchor.top, anchor.left - gap, anchor.top + h},
        {anchor.left, anchor.bottom + gap, anchor.left + w, anchor.bottom + gap + h},
        {anchor.left, anchor.top - gap - h, anchor.left + w, anchor.top - gap},
    };
    for (const Rect& place : places)
        if (place.left >= screen.left && place.top >= screen.top && place.right <= screen.right &&
            place.bottom <= screen.bottom)
            return place;
    return KeepOnScreen(places[0], screen);
}

} // namespace lumora
