/*
 * Looks up system colour indexes in a TSystemColors table, and turns form colours into plain
 * colours by following system colour references through that table.
 */
#include "SystemColors.h"

namespace lumora {

Color TSystemColors::Get(int index) const {
    switch (index) {
    case COLOR_ACTIVECAPTION:
        return activeCaption;
    case COLOR_INACTIVECAPTION:
        return inactiveCaption;
    case COLOR_BTNFACE:
        return buttonFace;
    case COLOR_BTNSHADOW:
        return buttonShadow;
    case COLOR_BTNTEXT:
        return buttonText;
    case COLOR_BTNHIGHLIGHT:
        return buttonHighlight;
    case COLOR_3DDKSHADOW:
        return buttonDarkShadow;
    case COLOR_3DLIGHT:
        return buttonLight;
    default:
        return clBlack;
    }
}

Color ResolveColor(TColor c, const TSystemColors& sys) {
    // For example, clBtnFace is 0x8000000F: its low byte 15 selects buttonFace. A plain 0x01FF0000
    // comes out as 0x00FF0000.
    if (IsSysColorRef(c))
        return sys.Get(c & 0xFF);
    return c & 0x00FFFFFF;
}

} // namespace lumora
