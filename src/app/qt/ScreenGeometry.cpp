/*
 * Maps Qt's screens to Rect values and lets ScreenForWindow pick the window's screen, with the
 * primary screen's index as fallback; no screens gives an empty Rect.
 */
#include "ScreenGeometry.h"

#include "ScreenChoice.h"

#include <QGuiApplication>
#include <QScreen>

#include <vector>

namespace lumora {
namespace {

// Right and bottom are exclusive: a 1920x1080 screen at the origin gives {0, 0, 1920, 1080}.
Rect ToRect(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace

Rect ScreenRectFor(const Rect& window) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return {};
    std::vector<Rect> rects;
    std::size_t primary = 0;
    for (QScreen* s : screens) {
        if (s == QGuiApplication::primaryScreen())
            primary = rects.size();
        rects.push_back(ToRect(s->geometry()));
    }
    return rects[ScreenForWindow(rects, window, primary)];
}

Rect PrimaryScreenRect() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? ToRect(s->geometry()) : Rect{};
}

} // namespace lumora
