/*
 * Paints the options window's pictures in code onto transparent pixmaps and wraps each in a QIcon.
 * Every picture function makes a blank pixmap, paints it with a QPainter and returns the icon.
 * DrawFolder gives all three folder pictures one outline, scaled to the rectangle it is handed, so
 * the 32 x 32 side-list icons and the 16 x 16 browse glyph share a shape. LargeIcons returns the
 * four big pictures in a fixed order, and callers pick them by position.
 */
#include "OptFormIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace lumora {
namespace {

// A new QPixmap's contents are undefined, so each picture starts fully transparent and only the
// painted shapes show over the button or list.
QPixmap Blank(int w, int h) {
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    return p;
}

// Every coordinate is a fraction of r, so the shape fits any size; for the rectangle (1.5, 5.5,
// 26, 22) the tab ends at x = 1.5 + 26 * 0.35 = 10.6 and the back's shoulder sits at y = 5.5 + 22
// * 0.3 = 12.1. The back is drawn first so the lighter front covers its lower part.
void DrawFolder(QPainter& g, const QRectF& r, bool open) {
    const QColor edge(128, 96, 0);
    g.setPen(QPen(edge, 1));
    g.setBrush(QColor(230, 190, 60));
    QPainterPath back;
    back.moveTo(r.left(), r.top() + r.height() * 0.15);
    back.lineTo(r.left() + r.width() * 0.35, r.top() + r.height() * 0.15);
    back.lineTo(r.left() + r.width() * 0.45, r.top() + r.height() * 0.3);
    back.lineTo(r.right(), r.top() + r.height() * 0.3);
    back.lineTo(r.right(), r.bottom());
    back.lineTo(r.left(), r.bottom());
    back.closeSubpath();
    g.drawPath(back);
    g.setBrush(QColor(255, 220, 90));
    // An open front is a slanted quadrilateral whose top edge reaches one pixel past the back's
    // right edge; a closed front is the lower 60 percent of r.
    if (open) {
        QPolygonF front;
        front << QPointF(r.left() + r.width() * 0.15, r.top() + r.height() * 0.45)
              << QPointF(r.right() + 1, r.top() + r.height() * 0.45)
              << QPointF(r.right() - r.width() * 0.15, r.bottom()) << QPointF(r.left(), r.bottom());
        g.drawPolygon(front);
    } else {
        g.drawRect(QRectF(r.left(), r.top() + r.height() * 0.4, r.width(), r.height() * 0.6));
    }
}

QIcon WindowWithGear() {
    QPixmap p = Blank(32, 32);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QColor(0, 0, 0));
    g.setBrush(Qt::white);
    // With antialiasing on, half-pixel coordinates put the one-pixel outline on pixel centres, so
    // it stays sharp instead of spreading over two pixels.
    g.drawRect(QRectF(2.5, 4.5, 22, 18));
    g.fillRect(QRectF(3, 5, 21.5, 4), QColor(0, 0, 128));
    g.setBrush(QColor(160, 160, 160));
    // The gear is a grey disc with a white hub, centred near the window's lower right corner and
    // overlapping it.
    g.drawEllipse(QPointF(22, 22), 7, 7);
    g.setBrush(Qt::white);
    g.drawEllipse(QPointF(22, 22), 2.5, 2.5);
    return QIcon(p);
}

QIcon BlueWaves() {
    QPixmap p = Blank(32, 32);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.fillRect(QRectF(2, 2, 28, 28), QColor(0, 64, 160));
    g.setPen(QPen(QColor(120, 190, 255), 2));
    // Four waves run 6 pixels apart, at y = 7, 13, 19 and 25. Each inner step adds one 6-pixel
    // period as two quadratic halves, with control points 3 pixels above and below.
    for (int row = 0; row < 4; ++row) {
        QPainterPath wave;
        const double y = 7 + row * 6;
        wave.moveTo(3, y);
        // The loop runs with x = 3, 9, 15, 21 and 27, so the last period ends at 33; the 32-pixel
        // pixmap clips whatever lies past its edge.
        for (int x = 3; x < 29; x += 6) {
            wave.quadTo(x + 1.5, y - 3, x + 3, y);
            wave.quadTo(x + 4.5, y + 3, x + 6, y);
        }
        g.drawPath(wave);
    }
    return QIcon(p);
}

QIcon FolderWithTool() {
    QPixmap p = Blank(32, 32);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // This is the same folder rectangle FolderWithClock uses, so the two folder icons line up when
    // shown one after the other.
    DrawFolder(g, QRectF(1.5, 5.5, 26, 22), false);
    // A green wrench across the folder's front.
    g.setPen(QPen(QColor(0, 110, 0), 4, Qt::SolidLine, Qt::RoundCap));
    // A 4-pixel round-capped line forms the handle, running up to the right toward the head drawn
    // next.
    g.drawLine(QPointF(12, 28), QPointF(25, 15));
    g.setPen(QPen(QColor(0, 150, 0), 1));
    g.setBrush(QColor(0, 170, 0));
    g.drawEllipse(QPointF(26, 14), 4.5, 4.5);
    g.setBrush(QColor(255, 220, 90));
    // The small yellow disc, offset up and right inside the green head, shows as the opening of
    // the wrench.
    g.drawEllipse(QPointF(27.5, 12.5), 1.8, 1.8);
    return QIcon(p);
}

QIcon FolderWithClock() {
    QPixmap p = Blank(32, 32);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    DrawFolder(g, QRectF(1.5, 5.5, 26, 22), false);
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(Qt::white);
    // A radius of 8 around (22, 20) reaches x = 30 and y = 28, so the face covers the folder's
    // lower right corner.
    const QPointF c(22, 20);
    g.drawEllipse(c, 8, 8);
    g.setPen(QPen(Qt::black, 1.5));
    // The long hand points straight up and the short one to the right, so the face reads as three
    // o'clock.
    g.drawLine(c, c + QPointF(0, -5.5));
    g.drawLine(c, c + QPointF(4, 0));
    return QIcon(p);
}

} // namespace

// The pictures are built anew on each call, and their order is the index the side entries pick by,
// so reordering them changes which entry gets which picture.
QList<QIcon> OptFormIcons::LargeIcons() {
    return {WindowWithGear(), BlueWaves(), FolderWithTool(), FolderWithClock()};
}

QIcon OptFormIcons::DownloadGlyph() {
    // The glyph stands right of the text; its transparent left part keeps the 12-pixel gap.
    constexpr int kGap = 12;
    // The pixmap is 19 x 4; the triangle fills columns 12 to 19 and narrows to a point at (15, 4).
    // Without antialiasing its edges stay crisp at this height.
    QPixmap p = Blank(kGap + 7, 4);
    QPainter g(&p);
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::black);
    const QPolygon triangle({QPoint(kGap, 0), QPoint(kGap + 7, 0), QPoint(kGap + 3, 4)});
    g.drawPolygon(triangle);
    return QIcon(p);
}

QIcon OptFormIcons::BrowseGlyph() {
    QPixmap p = Blank(16, 16);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The open folder fills the lower 13 x 10 area, leaving room above and to the right for the
    // arrow.
    DrawFolder(g, QRectF(0.5, 4.5, 13, 10), true);
    g.setPen(QPen(QColor(0, 0, 160), 1.5));
    // The arrow runs right from the folder's top edge, then up to the pixmap's top, where two
    // barbs make its head.
    g.drawLine(QPointF(9, 4), QPointF(14, 4));
    g.drawLine(QPointF(14, 4), QPointF(14, 0.5));
    g.drawLine(QPointF(14, 0.5), QPointF(12, 2.5));
    g.drawLine(QPointF(14, 0.5), QPointF(15.5, 2.5));
    return QIcon(p);
}

} // namespace lumora
