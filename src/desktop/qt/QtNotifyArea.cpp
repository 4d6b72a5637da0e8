#include "QtNotifyArea.h"

#include "NotifyIconData.h"
#include "StatusNotifierHost.h"
#include "TIcon.h"
#include "TrayIconImage.h"
#include "TrayMessageWindow.h"

namespace lumora {

QtNotifyArea::QtNotifyArea(QObject* parent) : QObject(parent) {}

QtNotifyArea::~QtNotifyArea() {
    for (auto& [key, shown] : shown_) {
        shown.icon->hide();
    }
}

bool QtNotifyArea::Notify(NotifyMessage message, const NotifyIconData& record) {
    const Key key{record.hWnd, record.uID};
    const auto it = shown_.find(key);
    switch (message) {
    case NotifyMessage::nimAdd: {
        if (it != shown_.end() || record.hWnd == nullptr || record.hIcon == nullptr ||
            record.hIcon->Empty()) {
            return false;
        }
        Shown& shown = shown_[key];
        shown.icon = new QSystemTrayIcon(this);
        shown.window = record.hWnd;
        shown.id = record.uID;
        Apply(shown, record);
        shown.exportsMenu = TrayIconsUseStatusNotifierHost();
        if (shown.exportsMenu) {
            shown.icon->setContextMenu(menu_);
        }
        connect(shown.icon, &QSystemTrayIcon::activated, this,
                [this, key](QSystemTrayIcon::ActivationReason reason) { Activated(key, reason); });
        shown.icon->show();
        return true;
    }
    case NotifyMessage::nimModify:
        if (it == shown_.end()) {
            return false;
        }
        Apply(it->second, record);
        return true;
    case NotifyMessage::nimDelete:
        if (it == shown_.end()) {
            return false;
        }
        it->second.icon->hide();
        it->second.icon->disconnect(this);
        // The icon may be the one whose activation is being handled right now.
        it->second.icon->deleteLater();
        shown_.erase(it);
        return true;
    }
    return false;
}

QRect QtNotifyArea::Geometry(const TrayMessageWindow* window, std::uint32_t id) const {
    const auto it = shown_.find(Key{window, id});
    return it == shown_.end() ? QRect() : it->second.icon->geometry();
}

void QtNotifyArea::SetMenu(QMenu* menu) {
    menu_ = menu;
    for (auto& [key, shown] : shown_) {
        if (shown.exportsMenu) {
            shown.icon->setContextMenu(menu);
        }
    }
}

void QtNotifyArea::Apply(Shown& shown, const NotifyIconData& record) {
    if ((record.uFlags & NIF_MESSAGE) != 0) {
        shown.callbackMessage = record.uCallbackMessage;
    }
    if ((record.uFlags & NIF_ICON) != 0 && record.hIcon != nullptr) {
        shown.icon->setIcon(TrayIconQIcon(*record.hIcon));
    }
    if ((record.uFlags & NIF_TIP) != 0) {
        shown.icon->setToolTip(QString::fromStdString(record.szTip));
    }
}

void QtNotifyArea::Activated(const Key& key, QSystemTrayIcon::ActivationReason reason) {
    // Over D-Bus the activation arrives inside the panel's method call, whose answer waits for
    // this handler: deliver the notice on the next pass of the event loop instead, so that the
    // answer goes out at once and whatever the notice opens (a menu's first show may take a
    // while) comes after it.
    QMetaObject::invokeMethod(
        this, [this, key, reason] { Deliver(key, reason); }, Qt::QueuedConnection);
}

void QtNotifyArea::Deliver(const Key& key, QSystemTrayIcon::ActivationReason reason) {
    const auto it = shown_.find(key); // gone when the icon was removed in the meantime
    if (it == shown_.end() || it->second.callbackMessage == 0) {
        return;
    }
    std::intptr_t mouseMessage = 0;
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        mouseMessage = WM_LBUTTONUP;
        break;
    case QSystemTrayIcon::DoubleClick:
        mouseMessage = WM_LBUTTONDBLCLK;
        break;
    case QSystemTrayIcon::Context:
        mouseMessage = WM_RBUTTONUP;
        break;
    case QSystemTrayIcon::MiddleClick:
        mouseMessage = WM_MBUTTONUP;
        break;
    case QSystemTrayIcon::Unknown:
        return;
    }
    const Shown shown = it->second; // the handler may delete the icon
    shown.window->WindowProc(shown.callbackMessage, shown.id, mouseMessage);
}

} // namespace lumora
