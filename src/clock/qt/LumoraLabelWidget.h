#pragma once

#include "TLumoraLabel.h"

#include <QWidget>

namespace lumora {

// The clock face as a widget: owns a TLumoraLabel, follows its resize and repaint requests and
// paints its finished picture opaquely in one copy (scaled to the widget when Stretch is on).
// It adds no mouse handling; owners use the normal QWidget events or an event filter.
class LumoraLabelWidget : public QWidget, private TLumoraLabelHost {
    Q_OBJECT

public:
    // `time` must outlive the widget. The widget starts at the clock's natural size.
    explicit LumoraLabelWidget(const TimeSource& time, QWidget* parent = nullptr);
    ~LumoraLabelWidget() override;

    // The clock logic; its setters repaint or resize this widget at once.
    TLumoraLabel& Label() { return label_; }
    const TLumoraLabel& Label() const { return label_; }

    // The clock's natural size.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void RequestRepaint() override;
    void RequestResize(int width, int height) override;
    int CurrentWidth() const override { return width(); }
    int CurrentHeight() const override { return height(); }

    TLumoraLabel label_;
};

} // namespace lumora
