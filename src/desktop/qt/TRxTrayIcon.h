#pragma once

#include "PopupTrayMenu.h"
#include "QtNotifyArea.h"
#include "QtTrayHost.h"
#include "TRxTrayIconCore.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

class QMenu;

namespace lumora {

// The program's icon in the desktop's notification area: shows an icon with a tooltip, opens
// a popup menu on the right button, runs the menu's default item on a double click, and
// reports clicks. A thin Qt shell over TRxTrayIconCore (see there for the rules).
//
// Typical use by a window:
//     tray_ = new TRxTrayIcon(this);
//     tray_->SetActive(showTrayIcon);       // on from the start; switch off first if unwanted
//     tray_->SetPopupMenu(menu);            // menu->setDefaultAction(...) gives the double click
//     tray_->SetIcon(LumoraTrayIcon());     // the icon appears now when active
//     connect(tray_, &TRxTrayIcon::clicked, ...);
//     tray_->SetHint(longDate);             // every tick; an unchanged text costs nothing
//
// The signals and menu items run inside the icon's own event handling: to get rid of the tray
// icon from one of them, use deleteLater(), not delete.
class TRxTrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TRxTrayIcon(QObject* parent = nullptr);
    // Ends the animation and removes the icon.
    ~TRxTrayIcon() override;

    // Whether the icon is wanted (default true); switching it on re-adds the icon.
    bool Active() const { return core_->Active(); }
    void SetActive(bool value) { core_->SetActive(value); }
    // Whether the icon is in the notification area.
    bool Added() const { return core_->Added(); }

    // The tooltip source: the text before the first "|", cut to 63 characters.
    QString Hint() const { return QString::fromStdString(core_->Hint()); }
    void SetHint(const QString& hint) { core_->SetHint(hint.toStdString()); }

    // The static icon; an empty icon removes the icon from the area.
    void SetIcon(const TIcon& icon) { core_->SetIcon(icon); }

    // The menu of the right button and of the double click; not owned. Destroying the menu
    // sets it back to none. A panel that shows icons over D-Bus also gets it as the icon's
    // exported menu; it opens in any case with popup(), so no click handler waits for it.
    QMenu* PopupMenu() const { return menu_ ? menu_->Menu() : nullptr; }
    void SetPopupMenu(QMenu* menu);
    // Whether the right button opens PopupMenu (default true); when it does not, or there is
    // no menu, the right button is reported by `clicked`.
    void SetAutoPopup(bool value);

    // Where the icon is shown in screen coordinates; empty while absent or not yet embedded.
    QRect Geometry() const;

    // Receives exceptions thrown by click handlers (`clicked`, `doubleClicked` connections run
    // directly) and by menu items run on a double click. By default a message box shows them.
    void SetExceptionHandler(std::function<void(std::exception_ptr)> handler) {
        host_.SetExceptionHandler(std::move(handler));
    }

    // The logic underneath, for the rest of its properties (Icons, Animated, Interval, ...).
    // Its OnClick and OnDblClick feed the signals above; leave them in place.
    TRxTrayIconCore& Core() { return *core_; }

signals:
    // A left click, or a right click that opened no menu, with the pointer's screen position.
    void clicked(Qt::MouseButton button, QPoint screenPos);
    // A double click that ran no default menu item.
    void doubleClicked();

private:
    QtNotifyArea area_;
    QtTrayHost host_;
    std::unique_ptr<PopupTrayMenu> menu_;
    QMetaObject::Connection menuDestroyed_;
    bool autoPopup_ = true;
    std::unique_ptr<TRxTrayIconCore> core_;
};

} // namespace lumora
