/*
 * Paints one caption button into a bitmap. Draw fills the face and lays two nested one-pixel
 * frames, whose colours swap between the raised and pressed looks. It then picks a square symbol
 * area and passes it to DrawSymbol, which draws the glyph for the button's kind with rectangle
 * fills or single pixels. Every colour comes from the painter's stored colour set.
 */
#include "CaptionButtonPainter.h"

#include <algorithm>

namespace lumora {
namespace {

// Top row and left column stop one pixel short of the far corners, and the bottom row and right
// column run the full length. So the top-right and bottom-left corner pixels take bottomRight.
void Frame(Bitmap& t, const Rect& r, Color topLeft, Color bottomRight) {
    t.Fill({r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    t.Fill({r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    t.Fill({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    t.Fill({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

// Shrinks a rectangle by d on every side, e.g. {0,0,20,18} inset by 2 gives {2,2,18,16}.
Rect Inset(const Rect& r, int d) {
    return {r.left + d, r.top + d, r.right - d, r.bottom - d};
}

// A question mark in a 6 x 9 grid.
constexpr const char* kHelpGlyph[] = {" ####", "##  ##", "    ##", "   ##", "  ##",
                                      "  ##",  "",       "  ##",   "  ##"};

} // namespace

void CaptionButtonPainter::Draw(Bitmap& target, const TCaptionButton& button, bool pressed) const {
    const Rect r = button.rect;
    // An empty or inverted button rectangle draws nothing, not even the face.
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    target.Fill(r, colors_.buttonFace);
    // The pressed bevel uses the raised colours swapped between the top-left and bottom-right
    // edges, so the button reads as sunk.
    if (pressed) {
        Frame(target, r, colors_.buttonDarkShadow, colors_.buttonHighlight);
        Frame(target, Inset(r, 1), colors_.buttonShadow, colors_.buttonLight);
    } else {
        Frame(target, r, colors_.buttonLight, colors_.buttonDarkShadow);
        Frame(target, Inset(r, 1), colors_.buttonHighlight, colors_.buttonShadow);
    }
    // Two bevel frames take four pixels of each side, so a smaller button has no face left for a
    // symbol.
    if (r.Width() < 4 || r.Height() < 4)
        return;
    // The symbol area: square, centred in the face, a little inside the bevel.
    const Rect face = Inset(r, 2);
    // Example: a 16 x 14 button gives a 12 x 10 face and side = min(12, 10) - 2 = 8. The area then
    // starts 2 pixels right and 1 pixel down inside the face. The side is never below 1.
    const int side = std::max(std::min(face.Width(), face.Height()) - 2, 1);
    int x = face.left + (face.Width() - side) / 2;
    int y = face.top + (face.Height() - side) / 2;
    if (pressed) {
        ++x;
        ++y;
    }
    const Rect area{x, y, x + side, y + side};
    // The highlight copy is drawn one pixel down and right first, and the shadow copy goes over
    // it. Only the highlight's lower-right edge stays visible, which gives the embossed look.
    if (button.inactive) {
        DrawSymbol(target, button.kind,
                   {area.left + 1, area.top + 1, area.right + 1, area.bottom + 1},
                   colors_.buttonHighlight);
        DrawSymbol(target, button.kind, area, colors_.buttonShadow);
    } else {
        DrawSymbol(target, button.kind, area, colors_.buttonText);
    }
}

void CaptionButtonPainter::DrawSymbol(Bitmap& t, TCaptionButtonKind kind, const Rect& a,
                                      Color c) const {
    // Only the width is read; Draw always passes a square area.
    const int s = a.Width();
    switch (kind) {
    case TCaptionButtonKind::Close: {
        // Two crossing diagonals, two pixels thick, one pixel in from the area's sides.
        const int n = std::max(s - 2, 2);
        for (int i = 0; i < n - 1; ++i) {
            const int px = a.left + 1 + i;
            t.Fill({px, a.top + 1 + i, px + 2, a.top + 2 + i}, c);
            t.Fill({px, a.top + n - 1 - i, px + 2, a.top + n - i}, c);
        }
        break;
    }
    case TCaptionButtonKind::Minimize:
        // A bar two pixels high ending one row above the area's bottom, half the side wide (at
        // least 2), e.g. 4 pixels for s = 8.
        t.Fill({a.left + 1, a.bottom - 3, a.left + 1 + std::max(s / 2, 2), a.bottom - 1}, c);
        break;
    case TCaptionButtonKind::Maximize: {
        // The box is one pixel short of the area on the right and bottom. The extra fill thickens
        // its top edge to two pixels.
        const Rect box{a.left, a.top, a.right - 1, a.bottom - 1};
        Frame(t, box, c, c);
        t.Fill({box.left, box.top + 1, box.right, box.top + 2}, c);
        break;
    }
    case TCaptionButtonKind::Restore: {
        // Two overlapping boxes of side two thirds of the area (at least 3, e.g. 5 for s = 8): the
        // back one at the top right, the front one at the bottom left.
        const int half = std::max(s * 2 / 3, 3);
        const Rect back{a.right - 1 - half, a.top, a.right - 1, a.top + half};
        const Rect front{a.left, a.bottom - 1 - half, a.left + half, a.bottom - 1};
        Frame(t, back, c, c);
        t.Fill({back.left, back.top + 1, back.right, back.top + 2}, c);
        // The front box's inside is cleared to the face colour before its outline is drawn, so the
        // back box's lines do not show through it.
        t.Fill(Inset(front, 1), colors_.buttonFace);
        Frame(t, front, c, c);
        t.Fill({front.left, front.top + 1, front.right, front.top + 2}, c);
        break;
    }
    case TCaptionButtonKind::Help: {
        // Centres the 6 x 9 glyph, e.g. gx = left + 3 and gy = top + 1 for s = 12. The division
        // truncates toward zero when s is below the glyph size.
        const int gx = a.left + (s - 6) / 2;
        const int gy = a.top + (s - 9) / 2;
        // Each row ends at its terminator, so rows have different lengths. The empty seventh row
        // leaves the gap above the dot.
        for (int row = 0; row < 9; ++row)
            for (int col = 0; kHelpGlyph[row][col] != '\0'; ++col)
                if (kHelpGlyph[row][col] == '#')
                    t.SetPixel(gx + col, gy + row, c);
        break;
    }
    }
}

} // namespace lumora
