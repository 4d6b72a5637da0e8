#pragma once

#include <QIcon>
#include <QList>

namespace lumora {

// The options window's own pictures, drawn in code: the side list's 32 x 32 icons and the
// glyphs of the download and browse buttons.
class OptFormIcons {
public:
    // LargeIcons, in order: 0 a small window with a gear, 1 a blue wavy pattern, 2 a folder
    // with a green tool, 3 a folder with a clock.
    static QList<QIcon> LargeIcons();
    // The download button's glyph: a black downward triangle, with 12 pixels of room on its
    // text side.
    static QIcon DownloadGlyph();
    // The browse button's glyph: an open folder with an arrow, 16 x 16.
    static QIcon BrowseGlyph();
};

} // namespace lumora
