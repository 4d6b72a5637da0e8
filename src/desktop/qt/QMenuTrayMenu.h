#pragma once

#include "TrayPopupMenu.h"

#include <QPointer>

#include <QMenu>

namespace lumora {

// A QMenu as a tray icon's popup menu: its top-level actions are the items, and its
// defaultAction() (drawn bold by the menu) is the default item.
class QMenuTrayMenu : public TrayPopupMenu {
public:
    // `menu` is not owned; once it is destroyed the adapter holds no items.
    explicit QMenuTrayMenu(QMenu* menu);

    QMenu* Menu() const { return menu_; }
    // Whether the right button opens the menu (default true).
    void SetAutoPopup(bool value) { autoPopup_ = value; }

    bool AutoPopup() const override { return autoPopup_; }
    int ItemCount() const override;
    bool ItemDefault(int index) const override;
    // Triggers the action, as a click on it would (a disabled action does nothing).
    void ClickItem(int index) override;
    // Runs the menu at (x, y) until it closes.
    void Popup(int x, int y) override;

private:
    QPointer<QMenu> menu_;
    bool autoPopup_ = true;
};

} // namespace lumora
