#pragma once

namespace lumora {

// Whether a StatusNotifierItem host (a panel that shows icons over D-Bus) is registered with
// the watcher on the session bus now. False without a session bus or watcher; waits at most a
// second for the watcher's answer.
bool StatusNotifierHostRegistered();

// Whether this program's tray icons go to a StatusNotifierItem host rather than to an XEmbed
// tray. Qt settles that once, when the first tray icon is made, from whether such a host is
// registered; this asks the watcher at its first call and then keeps the answer, so call it
// first right after making the first QSystemTrayIcon.
bool TrayIconsUseStatusNotifierHost();

} // namespace lumora
