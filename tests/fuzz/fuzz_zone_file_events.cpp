// Feeds arbitrary bytes to the reader of the zone watch's inotify events: the first byte picks
// the watch descriptors of the two watched names, the rest is the batch.
#include "ZoneFileEvents.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::vector<lumora::WatchedName> watched = {{data[0] % 4 - 1, "localtime"},
                                                      {data[0] / 4 % 4 - 1, "Moscow"}};
    // Memory safety is the point here (the build adds the sanitizers); the result is unused.
    [[maybe_unused]] const bool touched = lumora::TouchesWatchedName({data + 1, size - 1}, watched);
    return 0;
}
