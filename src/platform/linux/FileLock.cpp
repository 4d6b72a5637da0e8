/*
 * Takes an exclusive flock on a directory descriptor by retrying a non-blocking attempt, sleeping
 * between tries until the deadline. On success the descriptor moves into fd_ and holds the lock;
 * on any failure fd_ stays empty and error_ says why.
 */
#include "FileLock.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>

namespace lumora {

FileLock::FileLock(const std::string& directory, std::chrono::milliseconds wait) {
    UniqueFd fd(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) {
        error_ = "cannot open " + directory + ": " + std::strerror(errno);
        return;
    }
    // Polled rather than a blocking flock, which no timer could interrupt without a signal.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        if (flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
            fd_ = std::move(fd);
            return;
        }
        // Interrupted tries are retried like a held lock; any other error ends the wait at once.
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error_ = "cannot lock " + directory + ": " + std::strerror(errno);
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            timedOut_ = true;
            error_ = "the settings folder " + directory + " stayed locked by another program for " +
                     std::to_string(wait.count()) + " ms";
            return;
        }
        std::this_thread::sleep_for(pause);
        // The sleep doubles from 1 ms and is capped at 50 ms: 1, 2, 4, 8, 16, 32, then 50 each
        // round.
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

} // namespace lumora
