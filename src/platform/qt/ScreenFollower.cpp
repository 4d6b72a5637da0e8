#include "ScreenFollower.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <utility>

namespace lumora {

ScreenFollower::ScreenFollower(std::function<void()> onChange, QObject* parent)
    : QObject(parent), onChange_(std::move(onChange)) {
    for (QScreen* screen : QGuiApplication::screens())
        Follow(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        Follow(screen);
        Changed();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, &ScreenFollower::Changed);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &ScreenFollower::Changed);
}

void ScreenFollower::Follow(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, &ScreenFollower::Changed);
}

void ScreenFollower::Changed() {
    // The toolkit reports a removed screen while it is still listed; the call comes once the
    // notices of this change are all handled.
    if (pending_)
        return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        pending_ = false;
        if (onChange_)
            onChange_();
    });
}

} // namespace lumora
