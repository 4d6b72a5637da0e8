#pragma once

namespace lumora {

// What the clock control asks of the widget that shows it.
class TLumoraLabelHost {
public:
    virtual ~TLumoraLabelHost() = default;
    // Repaint the whole control without erasing it first.
    virtual void RequestRepaint() = 0;
    // Take this size, keeping the current position; the resize repaints.
    virtual void RequestResize(int width, int height) = 0;
};

} // namespace lumora
