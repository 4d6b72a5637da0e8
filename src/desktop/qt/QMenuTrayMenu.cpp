/*
 * Adapts a QMenu to the tray popup-menu interface: the items are the menu's top-level actions by
 * position. Once the guarded menu is destroyed, every call returns zero or false or does nothing.
 */
#include "QMenuTrayMenu.h"

#include <QAction>
#include <QMenu>

namespace lumora {

QMenuTrayMenu::QMenuTrayMenu(QMenu* menu) : menu_(menu) {}

int QMenuTrayMenu::ItemCount() const {
    return menu_ ? static_cast<int>(menu_->actions().size()) : 0;
}

bool QMenuTrayMenu::ItemDefault(int index) const {
    // A negative index, an index past the end, or a destroyed menu means there is no default item.
    if (!menu_ || index < 0 || index >= ItemCount()) {
        return false;
    }
    QAction* action = menu_->actions().at(index);
    return action != nullptr && action == menu_->defaultAction();
}

void QMenuTrayMenu::ClickItem(int index) {
    if (!menu_ || index < 0 || index >= ItemCount()) {
        return;
    }
    menu_->actions().at(index)->trigger();
}

void QMenuTrayMenu::Popup(int x, int y) {
    if (menu_) {
        menu_->exec(QPoint(x, y));
    }
}

} // namespace lumora
