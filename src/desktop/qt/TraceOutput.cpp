/*
 * Writes trace lines to standard error, each prefixed "lumora-trace: ", but only when
 * LUMORA_CLOCK_TRACE is non-empty. Every public method checks Enabled first and funnels into Line.
 * Rectangles are given as "x y width height" relative to the top-level window. Items lists only
 * the rows of a view whose centre lies inside the viewport. CutTexts reports each clipped text
 * that FindCutTexts finds, then a count line.
 */
#include "TraceOutput.h"

#include "TextFit.h"

#include <QAbstractItemView>
#include <QWidget>

#include <cstdio>

namespace lumora {
namespace {

QString RectText(const QRect& r) {
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

bool TraceOutput::Enabled() {
    // The function-local static is set once, on the first call; changing the variable later has no
    // effect.
    static const bool enabled = !qEnvironmentVariableIsEmpty("LUMORA_CLOCK_TRACE");
    return enabled;
}

void TraceOutput::Line(const QString& what) {
    if (!Enabled())
        return;
    std::fprintf(stderr, "lumora-trace: %s\n", what.toUtf8().constData());
    std::fflush(stderr);
}

void TraceOutput::Rect(const QString& what, const QRect& r) {
    if (Enabled())
        Line(what + QLatin1Char(' ') + RectText(r));
}

void TraceOutput::Rect(const QString& what, const QWidget* widget) {
    if (!Enabled() || widget == nullptr)
        return;
    const QWidget* top = widget->window();
    // The window itself is at (0,0). A child is mapped through its parents, so a button at 10,20
    // in a group box at 5,5 is reported at 15,25.
    const QRect r(widget == top ? QPoint(0, 0) : widget->mapTo(top, QPoint(0, 0)), widget->size());
    Rect(what, r);
}

void TraceOutput::Items(const QString& prefix, const QAbstractItemView* list) {
    if (!Enabled() || list == nullptr || list->model() == nullptr)
        return;
    const QAbstractItemModel* model = list->model();
    const QRect view = list->viewport()->rect();
    for (int i = 0; i < model->rowCount(); ++i) {
        const QModelIndex index = model->index(i, 0);
        const QRect local = list->visualRect(index);
        // Only the centre counts. A 18-pixel row whose top is at -10 has its centre at -1, so it
        // is skipped.
        if (!view.contains(local.center()))
            continue;
        const QRect r(list->viewport()->mapTo(list->window(), local.topLeft()), local.size());
        Line(prefix + QLatin1Char(' ') + RectText(r) + QLatin1Char(' ') + index.data().toString());
    }
}

void TraceOutput::CutTexts(const QString& form, const QWidget* root) {
    if (!Enabled() || root == nullptr) {
        return;
    }
    const QList<CutText> cuts = FindCutTexts(root);
    for (const CutText& cut : cuts) {
        Line(QStringLiteral("text-cut %1 %2").arg(form, Describe(cut)));
    }
    // The count line is written even when it is 0, so a reader can tell that the check ran.
    Line(QStringLiteral("text-check %1 %2").arg(form).arg(cuts.size()));
}

} // namespace lumora
