#pragma once

#include <cstdint>
#include <span>

namespace lumora {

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
