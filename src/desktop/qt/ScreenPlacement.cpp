#include "ScreenPlacement.h"

#include "ScreenChoice.h"
#include "ScreenFollower.h"
#include "ScreenGeometry.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace lumora {
namespace {

// The space between a window and the one it is placed beside.
constexpr int kBesideGap = 8;

void MoveTo(QWidget* window, const Rect& place) {
    if (place.left != window->frameGeometry().x() || place.top != window->frameGeometry().y())
        window->move(place.left, place.top);
}

} // namespace

void KeepOnItsScreen(QWidget* window) {
    const Rect frame = RectOf(window->frameGeometry());
    MoveTo(window, KeepOnScreen(frame, ScreenRectFor(frame)));
}

void CentreOnScreenOf(QWidget* window, const QRect& near) {
    const Rect screen = near.isEmpty() ? PrimaryScreenRect() : ScreenRectFor(RectOf(near));
    MoveTo(window, CentredOn(RectOf(window->frameGeometry()), screen));
}

void PlaceBeside(QWidget* window, const QRect& anchor) {
    const Rect a = RectOf(anchor);
    MoveTo(window, Beside(RectOf(window->frameGeometry()), a, ScreenRectFor(a), kBesideGap));
}

void FollowScreens(QWidget* window) {
    new ScreenFollower(
        [w = QPointer<QWidget>(window)] {
            const auto keep = [w] {
                if (w && w->isVisible())
                    KeepOnItsScreen(w);
            };
            keep();
            // The window manager may move the window itself a little later, keeping no more
            // than a sliver of it on the screen.
            for (const int ms : {150, 600})
                QTimer::singleShot(ms, w, keep);
        },
        window);
}

} // namespace lumora
