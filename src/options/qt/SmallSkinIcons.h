#pragma once

#include <QIcon>
#include <QImage>
#include <QList>

namespace lumora {

// The skins list's 16 x 16 pictures (the options window's SmallIcons), by index. The list
// shows 2, 3 and 4; the legend window explains those three.
enum SmallSkinIcon {
    siClosedFolder = 0,    // a closed yellow folder
    siOpenFolder = 1,      // an open yellow folder
    siPlayerSkin = 2,      // a yellow lightning bolt: a player skin
    siDigitPicture = 3,    // a sheet with the digits 123, a pen and a green dot: a digit
                           // picture, and "<none>"
    siDigitDirectory = 4,  // a folder showing the digits 123: a digit directory
    siOpenDigitFolder = 5, // an open folder showing the digits 123
    kSmallSkinIconCount = 6,
};

// The picture at `index` (a SmallSkinIcon), 16 x 16 with a transparent background; an empty
// image for an index out of range. Needs no application object.
QImage SmallSkinIconImage(int index);

// All six pictures as icons, in index order (needs a QGuiApplication).
QList<QIcon> SmallSkinIcons();

} // namespace lumora
