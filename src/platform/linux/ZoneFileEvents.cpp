/*
 * Decides from a raw inotify buffer whether any event affects one of a set of files, each watched
 * through a watch on its folder, walking the events with ForEachInotifyEvent.
 */
#include "ZoneFileEvents.h"

#include "InotifyEvents.h"

#include <sys/inotify.h>

#include <cstring>
#include <string_view>

namespace lumora {

std::uint32_t ZoneFileEventMask() {
    return IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE | IN_ATTRIB;
}

bool TouchesWatchedName(std::span<const std::uint8_t> bytes, std::span<const WatchedName> watched) {
    bool touched = false;
    ForEachInotifyEvent(bytes, [&](const inotify_event& event, std::string_view name) {
        // An overflow counts for every watched file, since the lost events may have named any of
        // them.
        if (event.mask & IN_Q_OVERFLOW)
            touched = true;
        for (const WatchedName& w : watched) {
            if (event.wd != w.wd)
                continue;
            // IN_IGNORED counts whatever the name; other events count only with a
            // ZoneFileEventMask bit and the exact file name.
            if ((event.mask & IN_IGNORED) || ((event.mask & ZoneFileEventMask()) && name == w.name))
                touched = true;
        }
        return !touched;
    });
    return touched;
}

} // namespace lumora
