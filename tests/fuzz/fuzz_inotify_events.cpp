// Feeds arbitrary bytes to the reader of inotify event batches: the first four bytes choose the
// watch descriptor and the filter, the rest is the batch.
#include "InotifyEvents.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    const int wd = data[0] % 4 - 1;
    std::uint32_t filter = 0;
    std::memcpy(&filter, data, 3);
    filter >>= 8;
    // Memory safety is the point here (the build adds the sanitizers); the result is unused.
    [[maybe_unused]] const lumora::InotifyBatch batch =
        lumora::ClassifyInotifyEvents({data + 4, size - 4}, wd, filter);
    return 0;
}
