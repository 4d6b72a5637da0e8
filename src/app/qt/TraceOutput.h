#pragma once

#include <QRect>
#include <QString>

namespace lumora {

// Optional lines on standard error that tell a test harness where things are on the screen
// (the window when it is ready, popup menu items when the menu opens). Written only when the
// environment variable LUMORA_CLOCK_TRACE is set to a non-empty value; never changes behaviour.
class TraceOutput {
public:
    // Whether tracing was asked for (read once).
    static bool Enabled();
    // Writes "lumora-trace: <what>" when enabled.
    static void Line(const QString& what);
    // Writes "lumora-trace: <what> <x> <y> <width> <height>" when enabled.
    static void Rect(const QString& what, const QRect& r);
};

} // namespace lumora
