#pragma once

#include <QObject>

#include <functional>

class QScreen;

namespace lumora {

// Calls back when the desktop's screens change while the program runs: a monitor added or
// removed, the primary one changed, a screen's size or place changed (a resolution change, a
// laptop leaving its dock). A burst of such notices gives one call, on the event loop, once
// the toolkit's list of screens is up to date.
class ScreenFollower : public QObject {
    Q_OBJECT
public:
    ScreenFollower(std::function<void()> onChange, QObject* parent);

private:
    void Follow(QScreen* screen);
    void Changed();

    std::function<void()> onChange_;
    bool pending_ = false;
};

} // namespace lumora
