/*
 * Maps the filter's kNotifyChange bits onto inotify events. InotifyMaskFor picks the events to
 * watch, and ClassifyInotifyEvents walks a read buffer, checking each event of the given watch
 * against the filter with Matches.
 */
#include "InotifyEvents.h"

#include "DirectoryWatcher.h"

#include <cstring>
#include <sys/inotify.h>

namespace lumora {

namespace {

constexpr std::uint32_t kNameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;

bool Matches(std::uint32_t mask, std::uint32_t filter) {
    if (mask & kNameEvents) {
        const bool isDir = (mask & IN_ISDIR) != 0;
        // Name events count only for the matching kind: a directory created while only
        // kNotifyChangeFileName is set does not match.
        if (filter & (isDir ? kNotifyChangeDirName : kNotifyChangeFileName))
            return true;
    }
    if ((mask & IN_ATTRIB) && (filter & (kNotifyChangeAttributes | kNotifyChangeSecurity)))
        return true;
    if ((mask & IN_MODIFY) && (filter & (kNotifyChangeSize | kNotifyChangeLastWrite)))
        return true;
    return false;
}

} // namespace

std::uint32_t InotifyMaskFor(std::uint32_t filter) {
    std::uint32_t mask = 0;
    if (filter & (kNotifyChangeFileName | kNotifyChangeDirName))
        mask |= kNameEvents;
    if (filter & (kNotifyChangeAttributes | kNotifyChangeSecurity))
        mask |= IN_ATTRIB;
    if (filter & (kNotifyChangeSize | kNotifyChangeLastWrite))
        mask |= IN_MODIFY;
    return mask;
}

InotifyBatch ClassifyInotifyEvents(std::span<const std::uint8_t> bytes, int wd,
                                   std::uint32_t filter) {
    InotifyBatch batch;
    ForEachInotifyEvent(bytes, [&](const inotify_event& event, std::string_view) {
        if (event.mask & IN_Q_OVERFLOW) {
            batch.change = true; // events were lost (the overflow carries wd -1)
            return true;
        }
        // Events from older watch descriptors still in the queue are skipped.
        if (event.wd != wd)
            return true;
        if (event.mask & IN_IGNORED)
            batch.watchEnded = true;
        // Events without a name concern the watched directory itself and never count as a change;
        // only their IN_IGNORED ends the watch.
        if (event.len != 0 && Matches(event.mask, filter))
            batch.change = true;
        return true;
    });
    return batch;
}

} // namespace lumora
