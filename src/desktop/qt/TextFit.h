#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace lumora {

// A text that its control cannot show whole: wider (or, wrapped, taller) than the room the
// control gives it, or drawn outside its parent.
struct CutText {
    QString control; // object name, or the class name when it has none
    QString text;
    int needed = 0;    // pixels the text needs
    int available = 0; // pixels it has
};

// Every cut text among `root` and the widgets inside it that are shown, or would be shown with
// their page of a stacked widget: labels (wrapped ones by height), check boxes, radio buttons,
// push and tool buttons, group box titles, each item of a combo box in its closed field, the
// items of a menu bar and of the menus inside `root`, and the rows of list views (in icon mode
// their cells must also lie inside the list). Measured with each control's own font and style.
QList<CutText> FindCutTexts(const QWidget* root);

// "control: 'text' needs N px, has M px", for test messages and trace lines.
QString Describe(const CutText& cut);

} // namespace lumora
