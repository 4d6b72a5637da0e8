#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace lumora {

// One file watched through an inotify watch on its folder: the watch descriptor and the file's
// name in that folder.
struct WatchedName {
    int wd = -1;
    std::string name;
};

// The inotify events that can mean another zone: the file written and closed, created,
// deleted, renamed in or away (a symlink renamed over it), or its attributes changed (a touch).
std::uint32_t ZoneFileEventMask();

// Reads the events in `bytes` (as read() returns them from an inotify descriptor) and says
// whether any of them touches one of `watched`: an event of its watch that names its file, the
// end of its watch (the folder deleted or unmounted), or a queue overflow (events were lost).
// Events of other files and watches are skipped. A truncated or malformed tail is ignored;
// nothing is read outside `bytes`.
bool TouchesWatchedName(std::span<const std::uint8_t> bytes, std::span<const WatchedName> watched);

} // namespace lumora
