#pragma once

#include "Bitmap.h"

#include <cstdint>

namespace lumora {

// A colour as the forms' properties hold it: a plain colour (0x00BBGGRR), or a reference to a
// system colour (high bit set, the system colour's index in the low byte). Stored form
// properties rely on the reference, so a default like clActiveCaption follows the desktop.
using TColor = std::int32_t;

// Indexes of the system colours the caption and its buttons use.
enum TSysColorIndex : int {
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_BTNTEXT = 18,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
};

inline constexpr TColor SysColorRef(int index) {
    return static_cast<TColor>(0x80000000u | static_cast<std::uint32_t>(index & 0xFF));
}
inline constexpr bool IsSysColorRef(TColor c) {
    return c < 0;
}

inline constexpr TColor clActiveCaption = SysColorRef(COLOR_ACTIVECAPTION);
inline constexpr TColor clInactiveCaption = SysColorRef(COLOR_INACTIVECAPTION);
inline constexpr TColor clBtnFace = SysColorRef(COLOR_BTNFACE);
inline constexpr TColor clBlack = RGB(0, 0, 0);
inline constexpr TColor clWhite = RGB(255, 255, 255);
inline constexpr TColor clBlue = RGB(0, 0, 255);

// The desktop's colours for captions and caption buttons, as plain colours.
struct TSystemColors {
    Color activeCaption = RGB(0, 0, 128);
    Color inactiveCaption = RGB(128, 128, 128);
    Color buttonFace = RGB(192, 192, 192);
    Color buttonShadow = RGB(128, 128, 128);
    Color buttonText = RGB(0, 0, 0);
    Color buttonHighlight = RGB(255, 255, 255);
    Color buttonDarkShadow = RGB(0, 0, 0);
    Color buttonLight = RGB(192, 192, 192);

    // The colour of system colour `index`; black for an index this table does not hold.
    Color Get(int index) const;
    bool operator==(const TSystemColors&) const = default;
};

// Turns `c` into a plain colour: a system colour reference is looked up in `sys`, a plain
// colour loses anything above its 24 colour bits.
Color ResolveColor(TColor c, const TSystemColors& sys);

} // namespace lumora
