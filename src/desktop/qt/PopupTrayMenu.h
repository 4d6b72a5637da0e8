#pragma once

#include "TrayPopupMenu.h"

#include <QPointer>

#include <QMenu>

namespace lumora {

// A QMenu as a tray icon's popup menu: its top-level actions are the items, and its
// defaultAction() (drawn bold by the menu) is the default item.
class PopupTrayMenu : public TrayPopupMenu {
public:
    // `menu` is not owned; once it is destroyed the adapter holds no items.
    explicit PopupTrayMenu(QMenu* menu);

    QMenu* Menu() const { return menu_; }
    // Whether the right button opens the menu (default true).
    void SetAutoPopup(bool value) { autoPopup_ = value; }

    bool AutoPopup() const override { return autoPopup_; }
    int ItemCount() const override;
    bool ItemDefault(int index) const override;
    // Triggers the action, as a click on it would (a disabled action does nothing).
    void ClickItem(int index) override;
    // Shows the menu at (x, y) and returns at once; the chosen item runs later from the event
    // loop. A nested loop here would hold up whoever reported the click, such as a panel's
    // D-Bus call, until the menu closed.
    void Popup(int x, int y) override;

private:
    QPointer<QMenu> menu_;
    bool autoPopup_ = true;
};

} // namespace lumora
