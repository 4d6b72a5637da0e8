#pragma once

#include <QColor>
#include <QWidget>

namespace lumora {

// The one-pixel raised frame around the clock: the highlight colour on the top and left edges,
// the shadow colour on the bottom and right edges. It takes no mouse input, so clicks on the
// frame reach the window beneath it.
class BevelClock : public QWidget {
    Q_OBJECT
public:
    explicit BevelClock(QWidget* parent);

    static QColor Highlight() { return QColor(255, 255, 255); }
    static QColor Shadow() { return QColor(128, 128, 128); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace lumora
