/*
 * Measures the texts of the widgets under a root against the room their controls give them, using
 * each control's own style and font metrics. FindCutTexts collects the root and all its
 * descendants and skips those hidden (except stacked-widget pages). It sends each remaining widget
 * to the one checker for its kind. Each checker works out needed and available pixels, and Check
 * records a CutText when the text does not fit. Menus are measured in a separate pass, and
 * Describe formats one result for messages.
 */
#include "TextFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QToolButton>

namespace lumora {
namespace {

// Falls back to the class name, so unnamed controls still get a label in results.
QString NameOf(const QObject* o) {
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                     : o->objectName();
}

// The text as drawn: no mnemonic "&" markers (a doubled "&&" shows one "&"), no rich text tags.
QString Shown(const QString& text) {
    // A "&" drops out and the character after it is kept whatever it is: "Save && E&xit" gives
    // "Save & Exit". A trailing lone "&" stays.
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        out += text[i];
    }
    return out;
}

// True when the widget is shown within `root`, or would be once its page of a stacked widget
// is the current one.
bool ShownWithin(const QWidget* w, const QWidget* root) {
    // Walks from w up to, but not including, root. A hidden ancestor hides w unless it is directly
    // a page of a QStackedWidget, since non-current pages are hidden yet count as shown.
    for (const QWidget* x = w; x != nullptr && x != root; x = x->parentWidget()) {
        if (x->isHidden() && qobject_cast<const QStackedWidget*>(x->parentWidget()) == nullptr) {
            return false;
        }
    }
    return true;
}

void Check(QList<CutText>& cuts, const QObject* control, const QString& text, int needed,
           int available) {
    // Only a strict excess is a cut; a text exactly as wide as its room fits.
    if (needed > available) {
        cuts.append({NameOf(control), text, needed, available});
    }
}

void CheckLabel(QList<CutText>& cuts, const QLabel* label) {
    QString text = label->text();
    // Labels showing a pixmap are skipped. Rich text is reduced to plain text before measuring so
    // tags add no width.
    if (text.isEmpty() || label->pixmap().isNull() == false) {
        return;
    }
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument doc;
        doc.setHtml(text);
        text = doc.toPlainText();
    }
    const QFontMetrics fm(label->font());
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                      -label->margin(), -label->margin());
    if (label->wordWrap()) {
        // The very tall box lets only the room's width limit wrapping. Width is checked too,
        // because a single word wider than the room cannot wrap.
        const QRect used = fm.boundingRect(QRect(0, 0, room.width(), 100000),
                                           Qt::TextWordWrap | int(label->alignment()), text);
        Check(cuts, label, text, used.height(), room.height());
        Check(cuts, label, text, used.width(), room.width());
        return;
    }
    // Unwrapped lines are each measured alone. Height is lines × font height: two newlines at font
    // height 15 need 45 px.
    for (const QString& line : text.split(u'\n')) {
        Check(cuts, label, line, fm.horizontalAdvance(line), room.width());
    }
    Check(cuts, label, text, fm.height() * int(text.count(u'\n') + 1), room.height());
}

void CheckButton(QList<CutText>& cuts, const QAbstractButton* button) {
    const QString text = Shown(button->text());
    if (text.isEmpty()) {
        return;
    }
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    opt.icon = button->icon();
    opt.iconSize = button->iconSize();
    // Push and tool buttons share the push-button contents rectangle.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button) != nullptr) {
        contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(button) != nullptr) {
        contents = QStyle::SE_RadioButtonContents;
    }
    QRect room = button->style()->subElementRect(contents, &opt, button);
    int needed = button->fontMetrics().horizontalAdvance(text);
    // A push button's icon adds its width plus 4 px to what is needed. For check and radio buttons
    // it takes that much from the room's left edge instead.
    if (contents == QStyle::SE_PushButtonContents && !button->icon().isNull()) {
        needed += button->iconSize().width() + 4;
    }
    if (contents != QStyle::SE_PushButtonContents && !button->icon().isNull()) {
        room.setLeft(room.left() + button->iconSize().width() + 4);
    }
    Check(cuts, button, text, needed, room.width());
    // Height gets 2 px of slack over the contents rectangle.
    Check(cuts, button, text, button->fontMetrics().height(), room.height() + 2);
}

void CheckCombo(QList<CutText>& cuts, const QComboBox* combo) {
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                       QStyle::SC_ComboBoxEditField, combo);
    const QFontMetrics fm(combo->font());
    // Every item is measured against the closed field, not only the current one.
    for (int i = 0; i < combo->count(); ++i) {
        const QString text = combo->itemText(i);
        // The style leaves a little room on both sides of the text inside the field.
        Check(cuts, combo, text, fm.horizontalAdvance(text) + 4, field.width());
    }
}

void CheckGroupBox(QList<CutText>& cuts, const QGroupBox* box) {
    const QString text = Shown(box->title());
    if (text.isEmpty()) {
        return;
    }
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label =
        box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
    // The title must fit from the label's left offset to the box's right edge.
    Check(cuts, box, text, label.left() + box->fontMetrics().horizontalAdvance(text), box->width());
}

void CheckMenuBar(QList<CutText>& cuts, const QMenuBar* bar) {
    for (QAction* a : bar->actions()) {
        // Each visible action is checked twice. Its slot must end inside the bar (right() + 1 is
        // the exclusive edge), and its text must fit within that slot.
        const QRect r = bar->actionGeometry(a);
        if (!a->isVisible()) {
            continue;
        }
        Check(cuts, bar, Shown(a->text()), r.right() + 1, bar->width());
        Check(cuts, bar, Shown(a->text()), bar->fontMetrics().horizontalAdvance(Shown(a->text())),
              r.width());
    }
}

void CheckMenu(QList<CutText>& cuts, QMenu* menu) {
    // Polishing first makes sizeHint reflect the style. Each item's text is cut at its first tab,
    // leaving out the shortcut column.
    menu->ensurePolished();
    const QSize size = menu->sizeHint();
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible()) {
            continue;
        }
        QString text = Shown(a->text());
        text = text.left(text.indexOf(u'\t') < 0 ? text.size() : text.indexOf(u'\t'));
        Check(cuts, menu, text, menu->fontMetrics().horizontalAdvance(text), size.width());
    }
}

void CheckList(QList<CutText>& cuts, const QListView* list) {
    const QAbstractItemModel* model = list->model();
    if (model == nullptr) {
        return;
    }
    const QRect view = list->viewport()->rect();
    // Beside its picture in list mode, below it in icon mode.
    const int beside = list->viewMode() == QListView::ListMode ? list->iconSize().width() : 0;
    for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, list->modelColumn(), list->rootIndex());
        const QString text = index.data(Qt::DisplayRole).toString();
        const QVariant font = index.data(Qt::FontRole);
        const QFontMetrics fm(font.isValid() ? font.value<QFont>() : list->font());
        const QRect cell = list->visualRect(index);
        // In list mode the icon width counts toward what the text needs.
        Check(cuts, list, text, beside + fm.horizontalAdvance(text), cell.width());
        if (list->viewMode() == QListView::IconMode) {
            // A cell that starts left of the list, or ends right of it, is cut by its edge.
            Check(cuts, list, text, view.left() - cell.left(), 0);
            Check(cuts, list, text, cell.right() - view.right(), 0);
        }
    }
}

} // namespace

QList<CutText> FindCutTexts(const QWidget* root) {
    QList<CutText> cuts;
    QList<const QWidget*> widgets{root};
    // findChildren is recursive, so every descendant is visited once, after root.
    for (const QWidget* w : root->findChildren<const QWidget*>()) {
        widgets.append(w);
    }
    for (const QWidget* w : widgets) {
        if (!ShownWithin(w, root)) {
            continue;
        }
        // Each widget goes to at most one checker. QAbstractButton covers push, tool, check and
        // radio buttons.
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            CheckLabel(cuts, label);
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            CheckButton(cuts, button);
        } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            CheckCombo(cuts, combo);
        } else if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
            CheckGroupBox(cuts, box);
        } else if (const auto* bar = qobject_cast<const QMenuBar*>(w)) {
            CheckMenuBar(cuts, bar);
        } else if (const auto* list = qobject_cast<const QListView*>(w)) {
            CheckList(cuts, list);
        }
    }
    // Menus are windows of their own: those that belong to `root` are measured as they open.
    for (QMenu* menu : root->findChildren<QMenu*>()) {
        // These menus are measured without the ShownWithin test, whether open or not.
        CheckMenu(cuts, menu);
    }
    return cuts;
}

// Filling %1 and %2 in one call keeps a "%" inside the control name or text from being read as a
// marker.
QString Describe(const CutText& cut) {
    return QStringLiteral("%1: '%2' needs %3 px, has %4 px")
        .arg(cut.control, cut.text)
        .arg(cut.needed)
        .arg(cut.available);
}

} // namespace lumora
