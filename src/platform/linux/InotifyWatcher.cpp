#include "InotifyWatcher.h"

#include "InotifyEvents.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace lumora {

namespace {

// Opens a directory path of any length one component at a time, so that paths longer than
// PATH_MAX can be watched through their /proc/self/fd link. Returns an O_PATH descriptor or
// -1 with errno set.
int OpenDirectoryByComponents(const std::string& path) {
    int dir = -1;
    if (!path.empty() && path[0] == '/') {
        dir = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0)
            return -1;
    }
    std::size_t at = 0;
    while (at < path.size()) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        if (end > at) {
            const std::string name = path.substr(at, end - at);
            const int next =
                openat(dir < 0 ? AT_FDCWD : dir, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            const int saved = errno;
            if (dir >= 0)
                close(dir);
            if (next < 0) {
                errno = saved;
                return -1;
            }
            dir = next;
        }
        at = end + 1;
    }
    if (dir < 0) {
        errno = ENOENT;
        return -1;
    }
    return dir;
}

} // namespace

std::unique_ptr<DirectoryWatcher> CreateDirectoryWatcher() {
    const int stopFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stopFd < 0)
        return nullptr;
    return std::make_unique<InotifyWatcher>(stopFd);
}

InotifyWatcher::~InotifyWatcher() {
    if (inotifyFd_ >= 0)
        close(inotifyFd_);
    if (stopFd_ >= 0)
        close(stopFd_);
}

void InotifyWatcher::Unwatch() {
    if (inotifyFd_ >= 0) {
        if (wd_ >= 0)
            inotify_rm_watch(inotifyFd_, wd_);
        // Events of the old watch (and its IN_IGNORED) are all queued by now; later ones carry
        // another watch descriptor and would be skipped anyway.
        alignas(inotify_event) std::uint8_t buffer[4096];
        while (read(inotifyFd_, buffer, sizeof buffer) > 0) {
        }
    }
    wd_ = -1;
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = read(stopFd_, &count, sizeof count);
    stopped_ = false;
    ended_ = false;
    endError_ = 0;
}

int InotifyWatcher::Watch(const std::string& directory, std::uint32_t filter) {
    Unwatch();
    filter_ = filter;
    const std::uint32_t mask = InotifyMaskFor(filter);
    int error = 0;
    if (mask == 0)
        error = EINVAL;
    else if (directory.find('\0') != std::string::npos)
        error = ENOENT; // no file name holds a NUL; the C path would name another directory
    if (error == 0 && inotifyFd_ < 0) {
        inotifyFd_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (inotifyFd_ < 0)
            error = errno;
    }
    if (error == 0) {
        if (directory.size() < PATH_MAX) {
            wd_ = inotify_add_watch(inotifyFd_, directory.c_str(), mask | IN_ONLYDIR);
        } else {
            const int dir = OpenDirectoryByComponents(directory);
            if (dir >= 0) {
                const std::string link = "/proc/self/fd/" + std::to_string(dir);
                wd_ = inotify_add_watch(inotifyFd_, link.c_str(), mask | IN_ONLYDIR);
                const int saved = errno;
                close(dir);
                errno = saved;
            }
        }
        if (wd_ < 0)
            error = errno;
    }
    if (error != 0) {
        ended_ = true;
        endError_ = error;
    }
    return error;
}

bool InotifyWatcher::DrainEvents(bool& ended, int& error) {
    alignas(inotify_event) std::uint8_t buffer[16 * 1024];
    bool change = false;
    // Read until the queue is empty, folding everything into one result; bounded so that a
    // directory that never stops changing cannot hold the thread here.
    for (int round = 0; round < 64; ++round) {
        const ssize_t got = read(inotifyFd_, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN) {
                ended = true;
                error = errno;
            }
            break;
        }
        if (got == 0)
            break;
        const InotifyBatch batch =
            ClassifyInotifyEvents({buffer, static_cast<std::size_t>(got)}, wd_, filter_);
        change = change || batch.change;
        if (batch.watchEnded) {
            ended = true;
            break;
        }
    }
    return change;
}

DirectoryWatcher::WaitResult InotifyWatcher::Wait(int* error) {
    if (error)
        *error = 0;
    for (;;) {
        if (stopped_)
            return WaitResult::kStopped;
        if (ended_ || wd_ < 0) {
            if (error)
                *error = endError_;
            return WaitResult::kEnded;
        }
        pollfd fds[2] = {{stopFd_, POLLIN, 0}, {inotifyFd_, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            ended_ = true;
            endError_ = errno;
            continue;
        }
        // A stop wins over pending changes, so that stopping stays prompt under a flood.
        if (fds[0].revents) {
            stopped_ = true;
            continue;
        }
        if (fds[1].revents & (POLLERR | POLLNVAL)) {
            ended_ = true;
            endError_ = EIO;
            continue;
        }
        if (fds[1].revents) {
            bool ended = false;
            int readError = 0;
            const bool change = DrainEvents(ended, readError);
            if (ended) {
                ended_ = true;
                endError_ = readError;
            }
            if (change)
                return WaitResult::kChange;
        }
    }
}

void InotifyWatcher::RequestStop() {
    const std::uint64_t one = 1;
    // The counter cannot overflow from a handful of stops; a full counter would still leave
    // the descriptor readable, which is all Wait looks at.
    [[maybe_unused]] const ssize_t written = write(stopFd_, &one, sizeof one);
}

} // namespace lumora
