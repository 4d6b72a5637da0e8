#pragma once

#include <QRect>
#include <QString>

class QAbstractItemView;
class QWidget;

namespace lumora {

// Optional lines on standard error that tell a test harness where things are on the screen and
// what the program did ("lumora-trace: ..."): the windows when they are ready, controls, popup
// menu items, list entries. Written only when the environment variable LUMORA_CLOCK_TRACE is
// set to a non-empty value; never changes behaviour.
class TraceOutput {
public:
    // Whether tracing was asked for (read once).
    static bool Enabled();
    // Writes "lumora-trace: <what>" when enabled.
    static void Line(const QString& what);
    // Writes "lumora-trace: <what> <x> <y> <width> <height>" when enabled.
    static void Rect(const QString& what, const QRect& r);
    // As above for `widget`'s rectangle in its window (relative to the window's top-left
    // corner, so that a harness adds the window's place as the X server reports it). Nothing
    // for a null widget.
    static void Rect(const QString& what, const QWidget* widget);
    // Writes "lumora-trace: <prefix> <x> <y> <width> <height> <caption>" for every item of
    // `list` that is in view, in window coordinates (the caption last, as it may hold blanks).
    static void Items(const QString& prefix, const QAbstractItemView* list);
    // Writes "lumora-trace: text-cut <form> <description>" for every text of `root` that its
    // control cuts (TextFit.h), then "lumora-trace: text-check <form> <count>".
    static void CutTexts(const QString& form, const QWidget* root);
};

} // namespace lumora
