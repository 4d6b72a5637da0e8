/*
 * Adapts a QMenu to TrayPopupMenu. The menu is held through a QPointer, so each method checks it
 * and behaves as an empty menu once the menu is gone.
 */
#include "PopupTrayMenu.h"

#include <QAction>
#include <QMenu>

namespace lumora {

PopupTrayMenu::PopupTrayMenu(QMenu* menu) : menu_(menu) {}

int PopupTrayMenu::ItemCount() const {
    return menu_ ? static_cast<int>(menu_->actions().size()) : 0;
}

bool PopupTrayMenu::ItemDefault(int index) const {
    if (!menu_ || index < 0 || index >= ItemCount()) {
        return false;
    }
    QAction* action = menu_->actions().at(index);
    // A null action is never counted as the default, even when the menu has no default action.
    return action != nullptr && action == menu_->defaultAction();
}

void PopupTrayMenu::ClickItem(int index) {
    if (!menu_ || index < 0 || index >= ItemCount()) {
        return;
    }
    menu_->actions().at(index)->trigger();
}

void PopupTrayMenu::Popup(int x, int y) {
    if (menu_) {
        menu_->popup(QPoint(x, y));
    }
}

} // namespace lumora
