/*
 * Writes trace lines to standard error, gated by an environment variable that is read only once
 * per process.
 */
#include "TraceOutput.h"

#include <cstdio>
#include <cstdlib>

namespace lumora {

bool TraceOutput::Enabled() {
    // A function-local static, so the variable is read at the first call only; setting it later
    // while the program runs has no effect.
    static const bool enabled = [] {
        const char* value = std::getenv("LUMORA_CLOCK_TRACE");
        return value != nullptr && *value != '\0';
    }();
    return enabled;
}

void TraceOutput::Line(const QString& what) {
    if (!Enabled())
        return;
    std::fprintf(stderr, "lumora-trace: %s\n", what.toUtf8().constData());
    // Flushed after each line so that a reader of the stream sees every line as soon as it is
    // written, whatever the stream's buffering.
    std::fflush(stderr);
}

void TraceOutput::Rect(const QString& what, const QRect& r) {
    // Checked here too, so that nothing is formatted when tracing is off.
    if (Enabled())
        Line(QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(what)
                 .arg(r.x())
                 .arg(r.y())
                 .arg(r.width())
                 .arg(r.height()));
}

} // namespace lumora
