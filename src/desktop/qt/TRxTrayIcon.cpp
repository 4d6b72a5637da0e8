/*
 * Wraps TRxTrayIconCore in a QObject. The constructor gives the core the area_ and host_ members
 * and turns its click and double-click callbacks into the clicked and doubleClicked signals.
 * SetPopupMenu wraps a QMenu in a PopupTrayMenu, which the core holds by plain pointer, and
 * watches the menu's destruction so that the core drops it before the wrapper is freed.
 */
#include "TRxTrayIcon.h"

#include <QMenu>

namespace lumora {

TRxTrayIcon::TRxTrayIcon(QObject* parent)
    : QObject(parent), area_(this), host_(this),
      core_(std::make_unique<TRxTrayIconCore>(area_, host_)) {
    core_->SetOnClick([this](TrayMouseButton button, ScreenPoint at) {
        // Left and right map directly; any other tray button is reported as the middle button.
        const Qt::MouseButton qtButton = button == TrayMouseButton::mbLeft    ? Qt::LeftButton
                                         : button == TrayMouseButton::mbRight ? Qt::RightButton
                                                                              : Qt::MiddleButton;
        emit clicked(qtButton, QPoint(at.x, at.y));
    });
    core_->SetOnDblClick([this] { emit doubleClicked(); });
}

TRxTrayIcon::~TRxTrayIcon() {
    QObject::disconnect(menuDestroyed_);
    // The core goes first: it ends its thread and removes the icon while the area still exists.
    core_.reset();
}

void TRxTrayIcon::SetPopupMenu(QMenu* menu) {
    if (menu == PopupMenu()) {
        return;
    }
    // Detach the core before menu_ is reset, so the core never holds a freed wrapper, even
    // briefly.
    QObject::disconnect(menuDestroyed_);
    core_->SetPopupMenu(nullptr);
    area_.SetMenu(menu);
    menu_.reset();
    if (menu == nullptr) {
        return;
    }
    menu_ = std::make_unique<PopupTrayMenu>(menu);
    menu_->SetAutoPopup(autoPopup_);
    core_->SetPopupMenu(menu_.get());
    // On outside deletion the core is told while the wrapper still exists; afterwards PopupMenu()
    // returns nullptr.
    menuDestroyed_ = connect(menu, &QObject::destroyed, this, [this] {
        core_->MenuDestroyed(menu_.get());
        menu_.reset();
    });
}

void TRxTrayIcon::SetAutoPopup(bool value) {
    autoPopup_ = value;
    if (menu_) {
        menu_->SetAutoPopup(value);
    }
}

QRect TRxTrayIcon::Geometry() const {
    return area_.Geometry(core_->WindowHandle(), core_->NotifyRecord().uID);
}

} // namespace lumora
