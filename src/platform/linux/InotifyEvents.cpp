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
    constexpr std::size_t kHeader = sizeof(inotify_event);
    std::size_t at = 0;
    while (bytes.size() - at >= kHeader) {
        // Copy the header out: the buffer carries no alignment guarantee.
        inotify_event event;
        std::memcpy(&event, bytes.data() + at, kHeader);
        at += kHeader;
        if (event.len > bytes.size() - at)
            break;
        at += event.len;

        if (event.mask & IN_Q_OVERFLOW) {
            batch.change = true; // events were lost (the overflow carries wd -1)
            continue;
        }
        if (event.wd != wd)
            continue;
        if (event.mask & IN_IGNORED)
            batch.watchEnded = true;
        if (event.len != 0 && Matches(event.mask, filter))
            batch.change = true;
    }
    return batch;
}

} // namespace lumora
