#pragma once

#include "NotifyArea.h"

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSystemTrayIcon>

#include <cstdint>
#include <map>
#include <utility>

namespace lumora {

// The notification area of the desktop, through QSystemTrayIcon (an XEmbed tray or a
// StatusNotifierItem host). Each added icon is one QSystemTrayIcon child of this object; its
// activations reach the icon's receiver on the next pass of the event loop, as the callback
// message with WM_LBUTTONUP (click), WM_LBUTTONDBLCLK (double click), WM_RBUTTONUP (context)
// or WM_MBUTTONUP (middle click). When no XEmbed tray runs yet, an added icon appears as soon
// as one starts, and again after a restart of the tray.
//
// Through a StatusNotifierItem host the icon's menu is also exported over D-Bus (DBusMenu), for
// panels that draw an item's menu themselves. An XEmbed tray gets no menu from here: there the
// icon's own window would open it on the button press, beside the menu the owner opens on the
// callback message. Use on the user-interface thread only.
class QtNotifyArea : public QObject, public NotifyArea {
    Q_OBJECT
public:
    explicit QtNotifyArea(QObject* parent = nullptr);
    ~QtNotifyArea() override;

    // Add fails for an icon already added or without a picture; modify and delete fail for an
    // icon that is not added.
    bool Notify(NotifyMessage message, const NotifyIconData& record) override;

    // Where the icon named by `window` and `id` is shown in screen coordinates; empty while it
    // is not added or not yet embedded in a tray.
    QRect Geometry(const TrayMessageWindow* window, std::uint32_t id) const;

    // The menu to export with every icon shown through a StatusNotifierItem host; not owned,
    // nullptr for none. Its actions run as a click in the menu would run them.
    void SetMenu(QMenu* menu);

private:
    struct Shown {
        QSystemTrayIcon* icon = nullptr;
        TrayMessageWindow* window = nullptr;
        std::uint32_t id = 0;
        std::uint32_t callbackMessage = 0;
        bool exportsMenu = false;
    };
    using Key = std::pair<const TrayMessageWindow*, std::uint32_t>;

    void Apply(Shown& shown, const NotifyIconData& record);
    void Activated(const Key& key, QSystemTrayIcon::ActivationReason reason);
    void Deliver(const Key& key, QSystemTrayIcon::ActivationReason reason);

    std::map<Key, Shown> shown_;
    QPointer<QMenu> menu_;
};

} // namespace lumora
