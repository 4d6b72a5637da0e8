#include "ZoneFileEvents.h"

#include <sys/inotify.h>

#include <cstring>
#include <string_view>

namespace lumora {

std::uint32_t ZoneFileEventMask() {
    return IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE | IN_ATTRIB;
}

bool TouchesWatchedName(std::span<const std::uint8_t> bytes, std::span<const WatchedName> watched) {
    constexpr std::size_t kHeader = sizeof(inotify_event);
    std::size_t at = 0;
    while (bytes.size() - at >= kHeader) {
        // Copy the header out: the buffer carries no alignment guarantee.
        inotify_event event;
        std::memcpy(&event, bytes.data() + at, kHeader);
        at += kHeader;
        if (event.len > bytes.size() - at)
            break;
        // The name is padded with NULs up to `len`.
        const char* text = reinterpret_cast<const char*>(bytes.data() + at);
        const std::string_view name(text, strnlen(text, event.len));
        at += event.len;

        if (event.mask & IN_Q_OVERFLOW)
            return true;
        for (const WatchedName& w : watched) {
            if (event.wd != w.wd)
                continue;
            if ((event.mask & IN_IGNORED) || ((event.mask & ZoneFileEventMask()) && name == w.name))
                return true;
        }
    }
    return false;
}

} // namespace lumora
