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
    // The size the control has now (its owner may have resized it).
    virtual int CurrentWidth() const = 0;
    virtual int CurrentHeight() const = 0;
};

} // namespace lumora
