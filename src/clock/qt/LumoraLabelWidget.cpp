#include "LumoraLabelWidget.h"

#include "GlyphColors.h"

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

QImage LumoraLabelWidget::ToImage(const Bitmap& bitmap) {
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
    const auto& pixels = bitmap.Pixels();
    for (int y = 0; y < bitmap.Height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * bitmap.Width();
        for (int x = 0; x < bitmap.Width(); ++x) {
            const std::uint32_t c = row[x];
            line[x] = qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                           static_cast<int>((c >> 16) & 0xFF));
        }
    }
    return image;
}

void LumoraLabelWidget::paintEvent(QPaintEvent*) {
    const QImage picture = ToImage(label_.Paint());
    QPainter painter(this);
    if (label_.Stretch()) {
        painter.drawImage(rect(), picture);
        return;
    }
    painter.drawImage(0, 0, picture);
    // Whatever the picture does not cover (the owner made the widget larger) shows the
    // background colour.
    const Color back = PaintColor(label_.BackColor());
    const QColor fill(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF);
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
