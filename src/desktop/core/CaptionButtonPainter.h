#pragma once

#include "Bitmap.h"
#include "CaptionLayout.h"
#include "SystemColors.h"

namespace lumora {

// Draws caption buttons in the desktop's classic raised look: a two-pixel bevel (light and
// highlight on the top and left, dark shadow and shadow on the bottom and right), the button
// face, and the button's symbol in the button text colour. Pressed buttons are sunk and their
// symbol moves one pixel down and right; greyed ones show an embossed grey symbol.
class CaptionButtonPainter {
public:
    explicit CaptionButtonPainter(const TSystemColors& colors) : colors_(colors) {}

    // Draws `button` into `target` (clipped to it). Buttons smaller than 4 x 4 get no symbol.
    void Draw(Bitmap& target, const TCaptionButton& button, bool pressed) const;

private:
    void DrawSymbol(Bitmap& target, TCaptionButtonKind kind, const Rect& area, Color c) const;

    TSystemColors colors_;
};

} // namespace lumora
