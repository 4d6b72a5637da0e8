/*
 * Computes a window caption's geometry. FrameWidth gives the frame thickness for a border style,
 * and CaptionRect places the caption bar inside that frame. LayoutCaption splits a caption into
 * icon, buttons and text area. It shrinks a rectangle r from the left for the icon and from the
 * right for each button, while a button rectangle b slides left, so buttons come out right to
 * left. What remains of r becomes the text area.
 */
#include "CaptionLayout.h"

namespace lumora {
namespace {

bool IsToolWindow(TFormBorderStyle s) {
    return s == bsToolWindow || s == bsSizeToolWin;
}
bool IsSingleOrSizeable(TFormBorderStyle s) {
    return s == bsSingle || s == bsSizeable;
}

Rect Shifted(const Rect& r, int dx) {
    return {r.left + dx, r.top, r.right + dx, r.bottom};
}

} // namespace

int FrameWidth(TFormBorderStyle style, const TCaptionMetrics& m) {
    switch (style) {
    case bsNone:
        return 0;
    case bsSizeable:
    case bsSizeToolWin:
        return m.sizingFrame;
    // bsSingle, bsDialog and bsToolWindow all take the dialog frame.
    default:
        return m.dialogFrame;
    }
}

Rect CaptionRect(TFormBorderStyle style, int width, int height, const TCaptionMetrics& m) {
    if (style == bsNone)
        return {};
    const int frame = FrameWidth(style, m);
    Rect r{frame, frame, width - frame, height - frame};
    // Example: a 200 x 150 sizeable window with the default metrics has frame 4, which gives {4,
    // 4, 196, 22}. Too narrow a window, or a caption taller than the window's inside, gives an
    // empty rectangle.
    r.bottom = r.top + (IsToolWindow(style) ? m.smallCaptionHeight : m.captionHeight) - 1;
    if (r.right < r.left || r.bottom > height - frame)
        return {};
    return r;
}

TCaptionLayout LayoutCaption(int width, int height, TFormBorderStyle style, TBorderIcons icons,
                             TWindowState state, const TCaptionMetrics& m) {
    TCaptionLayout out;
    Rect r{0, 0, width, height};
    // Everything is laid out one pixel in from the caption's left edge.
    r.left += 1;

    if ((icons & biSystemMenu) && IsSingleOrSizeable(style)) {
        out.hasIcon = true;
        // With the defaults the icon sits at {2, 1, 18, 17}, and the rest of the layout starts at
        // x = 18.
        out.icon = {r.left + 1, r.top + 1, r.left + 1 + m.smallIcon, r.top + 1 + m.smallIcon};
        r.left += m.smallIcon + 1;
    }

    // The first button starts 2 pixels inside r on every side, at the caption's right end.
    Rect b{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    if (IsToolWindow(style)) {
        // The tool window button is smallButtonWidth - 2 wide (11 by default), and the text stops
        // 5 pixels left of it.
        b.left = b.right - m.smallButtonWidth + 2;
        out.buttons.push_back({TCaptionButtonKind::Close, b, false});
        r.right = b.left - 5;
    } else {
        int w = m.smallIcon - 2;
        // w takes the parity of the caption height, e.g. 14 for a height of 18 and 15 for a height
        // of 17.
        if ((w & 1) != (r.Height() & 1))
            w += 1;
        // Each button is w + 2 wide. Close moves on by w + 4, leaving a 2-pixel gap, while
        // maximise, minimise and help move by w + 2 and touch. Without biSystemMenu no close
        // button is placed and the next button takes its spot.
        b.left = b.right - w - 2;
        if (icons & biSystemMenu) {
            out.buttons.push_back({TCaptionButtonKind::Close, b, false});
            b = Shifted(b, -(w + 4));
            r.right -= w + 4;
        }
        // Either flag brings both buttons, and the one whose flag is missing is greyed.
        const bool minMax = (icons & (biMinimize | biMaximize)) != 0;
        if (IsSingleOrSizeable(style) && minMax) {
            out.buttons.push_back(
                {state == wsMaximized ? TCaptionButtonKind::Restore : TCaptionButtonKind::Maximize,
                 b, (icons & biMaximize) == 0});
            b = Shifted(b, -(w + 2));
            r.right -= w + 2;
            out.buttons.push_back({TCaptionButtonKind::Minimize, b, (icons & biMinimize) == 0});
            b = Shifted(b, -(w + 2));
            r.right -= w + 2;
        }
        // Help appears on a dialog, or on a single or sizeable window only when it has no maximise
        // or minimise buttons.
        if ((icons & biHelp) && ((IsSingleOrSizeable(style) && !minMax) || style == bsDialog)) {
            out.buttons.push_back({TCaptionButtonKind::Help, b, false});
            r.right -= w + 2;
        }
        // Keeps a 3-pixel gap between the text and the leftmost button.
        r.right -= 3;
    }

    r.left += 2;
    // A caption too narrow for its buttons gets a zero-width text area instead of an inverted one.
    if (r.right < r.left)
        r.right = r.left;
    out.text = r;
    return out;
}

} // namespace lumora
