/*
 * Counts the process's open descriptors and, when the soft RLIMIT_NOFILE leaves fewer than asked
 * for free, raises it as far as the hard limit allows, returning a message for the user when that
 * is still short.
 */
#include "DescriptorRoom.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>

#include <algorithm>

namespace lumora {
namespace {

// How many descriptors are open now; counted through /proc, else by asking each number below
// the limit (bounded, the limit may be huge).
long OpenDescriptors(rlim_t limit) {
    if (DIR* dir = opendir("/proc/self/fd")) {
        long count = 0;
        while (const dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.')
                ++count;
        closedir(dir);
        return count - 1; // the listing's own descriptor
    }
    long count = 0;
    // The fallback probes at most 65536 numbers, so descriptors numbered above that are not
    // counted.
    const long probe = static_cast<long>(std::min<rlim_t>(limit, 65536));
    for (long fd = 0; fd < probe; ++fd)
        if (fcntl(static_cast<int>(fd), F_GETFD) != -1)
            ++count;
    return count;
}

} // namespace

std::string EnsureDescriptorRoom(long needed) {
    rlimit limits{};
    // An unreadable or unlimited soft limit counts as enough room.
    if (getrlimit(RLIMIT_NOFILE, &limits) != 0 || limits.rlim_cur == RLIM_INFINITY)
        return {};
    const long open = OpenDescriptors(limits.rlim_cur);
    const auto wanted = static_cast<rlim_t>(open + needed);
    if (limits.rlim_cur >= wanted)
        return {};
    rlimit raised = limits;
    // Example: 20 open, 32 needed, soft 40, hard 48: wanted is 52, the soft limit becomes 48,
    // still short, so the message reports 28 free with limit 48.
    raised.rlim_cur = limits.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limits.rlim_max);
    if (raised.rlim_cur > limits.rlim_cur && setrlimit(RLIMIT_NOFILE, &raised) == 0)
        limits = raised;
    if (limits.rlim_cur >= wanted)
        return {};
    const long free = std::max(0L, static_cast<long>(limits.rlim_cur) - open);
    return "only " + std::to_string(free) + " file descriptors are free (limit " +
           std::to_string(static_cast<long>(limits.rlim_cur)) + "); the clock needs " +
           std::to_string(needed) + ": raise the limit with ulimit -n";
}

} // namespace lumora
