/*
 * Turns Qt's screen list into our Rect type and picks the screen for a window through
 * ScreenForWindow.
 */
#include "ScreenGeometry.h"

#include "ScreenChoice.h"

#include <QGuiApplication>
#include <QScreen>

#include <vector>

namespace lumora {

Rect RectOf(const QRect& r) {
    // Right and bottom are exclusive: a QRect at (10, 20) sized 100 x 50 becomes {10, 20, 110,
    // 70}.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QRect QRectOf(const Rect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

Rect ScreenRectFor(const Rect& window) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return {};
    std::vector<Rect> rects;
    std::size_t primary = 0;
    for (QScreen* s : screens) {
        // The index that rects will give this screen; it stays 0 when Qt's primary screen is not
        // in the list.
        if (s == QGuiApplication::primaryScreen())
            primary = rects.size();
        rects.push_back(RectOf(s->geometry()));
    }
    return rects[ScreenForWindow(rects, window, primary)];
}

Rect PrimaryScreenRect() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? RectOf(s->geometry()) : Rect{};
}

} // namespace lumora
