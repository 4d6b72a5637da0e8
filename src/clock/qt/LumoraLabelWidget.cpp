#include "LumoraLabelWidget.h"

#include "GlyphColors.h"
#include "QtBitmap.h"
#include "QtColor.h"

#include <QPainter>

namespace lumora {

LumoraLabelWidget::LumoraLabelWidget(const TimeSource& time, QWidget* parent)
    : QWidget(parent), label_(time) {
    // Every pixel is painted from the finished picture, so nothing is erased first and the
    // clock does not flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    resize(label_.Width(), label_.Height());
    label_.SetHost(this);
}

LumoraLabelWidget::~LumoraLabelWidget() {
    label_.SetHost(nullptr);
}

QSize LumoraLabelWidget::sizeHint() const {
    return {label_.NaturalWidth(), label_.NaturalHeight()};
}

void LumoraLabelWidget::paintEvent(QPaintEvent*) {
    const QImage picture = ToQImage(label_.Paint());
    QPainter painter(this);
    if (label_.Stretch()) {
        painter.drawImage(rect(), picture);
        return;
    }
    painter.drawImage(0, 0, picture);
    // Whatever the picture does not cover (the owner made the widget larger) shows the
    // background colour.
    const QColor fill = ToQColor(PaintColor(label_.BackColor()));
    if (picture.width() < width())
        painter.fillRect(picture.width(), 0, width() - picture.width(), height(), fill);
    if (picture.height() < height())
        painter.fillRect(0, picture.height(), picture.width(), height() - picture.height(), fill);
}

void LumoraLabelWidget::RequestRepaint() {
    update();
}

void LumoraLabelWidget::RequestResize(int width, int height) {
    resize(width, height);
    update();
}

} // namespace lumora
