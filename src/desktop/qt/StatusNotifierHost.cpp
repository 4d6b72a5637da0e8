/*
 * Asks the session bus's StatusNotifierItem watcher, through the standard Properties interface,
 * whether a host is registered. The first answer is then kept for the tray-icon decision.
 */
#include "StatusNotifierHost.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QStringLiteral>
#include <QVariant>

namespace lumora {

bool StatusNotifierHostRegistered() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << QStringLiteral("org.kde.StatusNotifierWatcher")
         << QStringLiteral("IsStatusNotifierHostRegistered");
    constexpr int kTimeoutMs = 1000;
    // This call blocks for at most one second. An error reply, a timeout or an empty argument list
    // all count as no host.
    const QDBusMessage reply = bus.call(call, QDBus::Block, kTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return false;
    }
    return qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant().toBool();
}

bool TrayIconsUseStatusNotifierHost() {
    // This is set once, on the first call, so later calls never touch the bus.
    static const bool useHost = StatusNotifierHostRegistered();
    return useHost;
}

} // namespace lumora
