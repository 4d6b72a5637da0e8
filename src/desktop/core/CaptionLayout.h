#pragma once

#include "Bitmap.h"

#include <cstdint>
#include <vector>

namespace lumora {

// The window's border: none, fixed (single), sizeable, dialog, and the two tool window kinds.
enum TFormBorderStyle : std::uint8_t {
    bsNone,
    bsSingle,
    bsSizeable,
    bsDialog,
    bsToolWindow,
    bsSizeToolWin
};

// The caption's icons, as a set of flags.
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = unsigned;

enum TWindowState : std::uint8_t { wsNormal, wsMinimized, wsMaximized };

enum class TCaptionButtonKind : std::uint8_t { Close, Maximize, Restore, Minimize, Help };

// One caption button: what it does, where it sits in the caption, and whether it is greyed
// (a maximise or minimise button whose icon the form lacks).
struct TCaptionButton {
    TCaptionButtonKind kind = TCaptionButtonKind::Close;
    Rect rect;
    bool inactive = false;
    bool operator==(const TCaptionButton&) const = default;
};

// The desktop's sizes for frames and captions, in pixels.
struct TCaptionMetrics {
    int captionHeight = 19;      // caption row plus the line under it
    int smallCaptionHeight = 15; // the same for tool windows
    int dialogFrame = 3;         // frame of fixed-size windows
    int sizingFrame = 4;         // frame of sizeable windows
    int smallIcon = 16;          // side of the small window icon
    int smallButtonWidth = 13;   // width of a tool window's caption button
};

// Where the parts of a caption go, in caption coordinates (origin at its top left corner).
struct TCaptionLayout {
    bool hasIcon = false;
    Rect icon;                           // the small icon, when hasIcon
    std::vector<TCaptionButton> buttons; // right to left
    Rect text;                           // the area left for the caption text
};

// Frame width of a window with this border style (0 for bsNone).
int FrameWidth(TFormBorderStyle style, const TCaptionMetrics& m);

// The caption bar of a width x height window, in window coordinates: inside the frame, one row
// short of the caption height (the row under it belongs to the frame). Empty for bsNone.
Rect CaptionRect(TFormBorderStyle style, int width, int height, const TCaptionMetrics& m);

// Lays out a width x height caption: the icon (only for bsSingle and bsSizeable with
// biSystemMenu), the buttons the style and icons call for (close for biSystemMenu; maximise and
// minimise for bsSingle and bsSizeable with either icon, the missing one greyed; help for
// biHelp on dialogs and on single and sizeable windows without those; a tool window shows
// its small close button alone), and the text area between them.
TCaptionLayout LayoutCaption(int width, int height, TFormBorderStyle style, TBorderIcons icons,
                             TWindowState state, const TCaptionMetrics& m);

} // namespace lumora
