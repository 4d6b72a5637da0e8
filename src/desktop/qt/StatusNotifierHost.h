#pragma once

namespace lumora {

// Whether a StatusNotifierItem host (a panel that shows icons over D-Bus) is registered with
// the watcher on the session bus. QSystemTrayIcon then shows its icons through that host and
// exports their context menus, instead of embedding them in an XEmbed tray. False without a
// session bus or watcher; waits at most a second for the watcher's answer.
bool StatusNotifierHostRegistered();

} // namespace lumora
