#pragma once

#include <sys/inotify.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace lumora {

// Calls `visit(event, name)` for each whole event in `bytes` (as read() returns them from an
// inotify descriptor), in order, until it returns false; `name` is the event's file name
// without its NUL padding (empty for the watched folder itself). A truncated or malformed tail
// is ignored; nothing is read outside `bytes`.
template <class Visit>
void ForEachInotifyEvent(std::span<const std::uint8_t> bytes, Visit&& visit) {
    constexpr std::size_t kHeader = sizeof(inotify_event);
    std::size_t at = 0;
    while (bytes.size() - at >= kHeader) {
        // Copy the header out: the buffer carries no alignment guarantee.
        inotify_event event;
        std::memcpy(&event, bytes.data() + at, kHeader);
        at += kHeader;
        if (event.len > bytes.size() - at)
            return;
        const char* text = reinterpret_cast<const char*>(bytes.data() + at);
        at += event.len;
        if (!visit(event, std::string_view(text, strnlen(text, event.len))))
            return;
    }
}

// What a batch of inotify events read from a watch descriptor means for a filter.
struct InotifyBatch {
    bool change = false;     // at least one event matches the filter (or the queue overflowed)
    bool watchEnded = false; // the kernel removed the watch (directory deleted, unmounted)
};

// The inotify event mask that covers the kNotifyChange* bits of `filter` (0 for a filter with
// none of them). Size and last-write both map to writes, attributes and security both to
// metadata changes: inotify does not tell them apart.
std::uint32_t InotifyMaskFor(std::uint32_t filter);

// Reads the events in `bytes` (as read() returns them from an inotify descriptor) and says
// whether any of those of watch `wd` matches `filter`. Events of other (earlier) watches are
// skipped; events on the watched directory itself count only when they end the watch; a queue
// overflow counts as a change. A truncated or malformed tail is ignored; nothing is read outside
// `bytes`.
InotifyBatch ClassifyInotifyEvents(std::span<const std::uint8_t> bytes, int wd,
                                   std::uint32_t filter);

} // namespace lumora
