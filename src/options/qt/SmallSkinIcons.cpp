/*
 * Draws the skins list's six 16 x 16 pictures into ARGB images from integer polygons and single
 * pixels, without antialiasing. SmallSkinIconImage starts from a transparent image and draws the
 * base shape for the index. For the two digit-folder indices it then overlays the digits 123, so
 * they reuse the drawing of the plain folders. SmallSkinIcons wraps each image in a QIcon, in
 * index order.
 */
#include "SmallSkinIcons.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace lumora {
namespace {

// Drawn pixel by pixel, without smoothing, so that the small pictures stay crisp.
const QColor kOutline(120, 84, 0);
const QColor kFolderBack(224, 176, 40);
const QColor kFolderFront(255, 216, 72);
const QColor kBolt(255, 232, 0);
const QColor kBoltEdge(176, 112, 0);
const QColor kInk(16, 16, 112);
const QColor kPaperEdge(112, 112, 112);
const QColor kPen(40, 80, 200);
const QColor kPenTip(32, 32, 32);
const QColor kGreen(0, 168, 0);

// 3 x 5 pixel digits, one row per string, "#" for ink.
constexpr const char* kDigitRows[3][5] = {
    {".#.", "##.", ".#.", ".#.", "###"}, // 1
    {"##.", "..#", ".#.", "#..", "###"}, // 2
    {"##.", "..#", ".#.", "..#", "##."}, // 3
};

// This sets pixels directly instead of painting. Every caller closes its painter on img first,
// through the scoped painters in SmallSkinIconImage and the inner block in DrawSheetWithPen. Each
// digit is 3 pixels wide with a 1-pixel gap, so at left = 2 the three digits fill columns 2 to 12.
void DrawDigits123(QImage& img, int left, int top, QColor ink) {
    for (int d = 0; d < 3; ++d)
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 3; ++x)
                if (kDigitRows[d][y][x] == '#')
                    img.setPixelColor(left + d * 4 + x, top + y, ink);
}

// Format_ARGB32 keeps an alpha channel, so the transparent fill survives and the list background
// shows around the shape.
QImage Blank() {
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

void DrawClosedFolder(QPainter& g) {
    g.setPen(kOutline);
    g.setBrush(kFolderBack);
    // The back spans rows 3 to 13, with the tab on its top left. Drawn with the pen, drawRect(0,
    // 6, 14, 7) covers columns 0 to 14 and rows 6 to 13, so the front meets the back's right and
    // bottom edges.
    g.drawPolygon(QPolygon(
        {QPoint(0, 3), QPoint(5, 3), QPoint(6, 4), QPoint(14, 4), QPoint(14, 13), QPoint(0, 13)}));
    g.setBrush(kFolderFront);
    g.drawRect(0, 6, 14, 7);
}

void DrawOpenFolder(QPainter& g) {
    g.setPen(kOutline);
    g.setBrush(kFolderBack);
    g.drawPolygon(QPolygon(
        {QPoint(0, 3), QPoint(5, 3), QPoint(6, 4), QPoint(13, 4), QPoint(13, 7), QPoint(0, 13)}));
    g.setBrush(kFolderFront);
    // The front's top edge runs from column 3 to 15 on row 7 and slopes down to columns 0 to 12 on
    // row 13. Its top edge meets the point where the back's right edge stops and slants down to
    // (0, 13).
    g.drawPolygon(
        QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(12, 13), QPoint(0, 13), QPoint(3, 7)}));
}

void DrawBolt(QPainter& g) {
    g.setPen(kBoltEdge);
    g.setBrush(kBolt);
    // The bolt's seven points span the full height, from row 0 to row 15.
    g.drawPolygon(QPolygon({QPoint(9, 0), QPoint(3, 8), QPoint(7, 8), QPoint(4, 15), QPoint(12, 5),
                            QPoint(8, 5), QPoint(12, 0)}));
}

// The steps run in this order: the sheet is painted and its painter closed, the digits are set
// pixel by pixel, and a new painter then draws the pen and the dot over them.
void DrawSheetWithPen(QImage& img) {
    {
        QPainter g(&img);
        g.setPen(kPaperEdge);
        g.setBrush(Qt::white);
        g.drawPolygon(
            QPolygon({QPoint(1, 0), QPoint(9, 0), QPoint(12, 3), QPoint(12, 15), QPoint(1, 15)}));
        // These two lines mark the folded top right corner that the polygon cuts off.
        g.drawLine(9, 0, 9, 3);
        g.drawLine(9, 3, 12, 3);
    }
    DrawDigits123(img, 2, 5, kInk);
    QPainter g(&img);
    // The pen, lying across the sheet's right edge, tip down to the left.
    g.setPen(kPen);
    // The pen is two pixels thick, stepping from (15, 7) and (14, 7) down and left to (11, 11) and
    // (10, 11).
    for (int i = 0; i < 5; ++i) {
        g.drawPoint(15 - i, 7 + i);
        g.drawPoint(14 - i, 7 + i);
    }
    g.setPen(kPenTip);
    g.drawPoint(10, 12);
    g.drawPoint(9, 13);
    // The green dot.
    g.setPen(Qt::NoPen);
    g.setBrush(kGreen);
    // With NoPen, drawRect fills exactly the 3 x 3 block at columns 3 to 5 and rows 11 to 13,
    // below the digits on rows 5 to 9.
    g.drawRect(3, 11, 3, 3);
}

} // namespace

QImage SmallSkinIconImage(int index) {
    // An index out of range gets a null QImage, not a blank picture.
    if (index < 0 || index >= kSmallSkinIconCount)
        return {};
    QImage img = Blank();
    switch (index) {
    case siClosedFolder:
    case siDigitDirectory: {
        QPainter g(&img);
        DrawClosedFolder(g);
        break;
    }
    case siOpenFolder:
    case siOpenDigitFolder: {
        QPainter g(&img);
        DrawOpenFolder(g);
        break;
    }
    case siPlayerSkin: {
        QPainter g(&img);
        DrawBolt(g);
        break;
    }
    case siDigitPicture:
        DrawSheetWithPen(img);
        break;
    }
    // The digits go on after the switch, once its painter is closed. The closed folder's front
    // starts on row 7, so the digits fill rows 7 to 11; on the open folder they start a row lower
    // and a column further right, inside its slanted front.
    if (index == siDigitDirectory)
        DrawDigits123(img, 2, 7, kInk);
    if (index == siOpenDigitFolder)
        DrawDigits123(img, 3, 8, kInk);
    return img;
}

QList<QIcon> SmallSkinIcons() {
    QList<QIcon> icons;
    // The list is indexed like the SmallSkinIcon values, which is the index
    // SkinsListModel::SetIcons uses.
    for (int i = 0; i < kSmallSkinIconCount; ++i)
        icons.append(QIcon(QPixmap::fromImage(SmallSkinIconImage(i))));
    return icons;
}

} // namespace lumora
