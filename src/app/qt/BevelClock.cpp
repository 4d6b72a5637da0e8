#include "BevelClock.h"

#include <QPainter>

namespace lumora {

BevelClock::BevelClock(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BevelClock"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Only the ring is drawn; the inside stays whatever lies beneath.
    setAttribute(Qt::WA_NoSystemBackground);
}

void BevelClock::paintEvent(QPaintEvent*) {
    if (width() <= 0 || height() <= 0)
        return;
    QPainter p(this);
    const int r = width() - 1;
    const int b = height() - 1;
    // The shadow owns the bottom-right corner pixels, the highlight the top-left ones.
    p.fillRect(0, 0, width(), 1, Highlight());
    p.fillRect(0, 0, 1, height(), Highlight());
    p.fillRect(0, b, width(), 1, Shadow());
    p.fillRect(r, 0, 1, height(), Shadow());
}

} // namespace lumora
