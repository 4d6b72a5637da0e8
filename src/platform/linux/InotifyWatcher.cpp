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
// PATH_MAX can be watched through their /proc/self/fd link. Returns an O_PATH descriptor, or
// none with errno set.
UniqueFd OpenDirectoryByComponents(const std::string& path) {
    UniqueFd dir;
    if (!path.empty() && path[0] == '/') {
        dir.reset(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!dir)
            return dir;
    }
    std::size_t at = 0;
    while (at < path.size()) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        if (end > at) {
            const std::string name = path.substr(at, end - at);
            UniqueFd next(
                openat(dir ? dir.get() : AT_FDCWD, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (!next) {
                const int saved = errno;
                dir.reset();
                errno = saved;
                return next;
            }
            dir = std::move(next);
        }
        at = end + 1;
    }
    if (!dir)
        errno = ENOENT;
    return dir;
}

} // namespace

std::unique_ptr<DirectoryWatcher> CreateDirectoryWatcher() {
    UniqueFd stopFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!stopFd)
        return nullptr;
    return std::make_unique<InotifyWatcher>(std::move(stopFd));
}

void InotifyWatcher::Unwatch() {
    if (inotifyFd_) {
        if (wd_ >= 0)
            inotify_rm_watch(inotifyFd_.get(), wd_);
        // Events of the old watch (and its IN_IGNORED) are all queued by now; later ones carry
        // another watch descriptor and would be skipped anyway.
        alignas(inotify_event) std::uint8_t buffer[4096];
        while (read(inotifyFd_.get(), buffer, sizeof buffer) > 0) {
        }
    }
    wd_ = -1;
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = read(stopFd_.get(), &count, sizeof count);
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
    if (error == 0 && !inotifyFd_) {
        inotifyFd_.reset(inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
        if (!inotifyFd_)
            error = errno;
    }
    if (error == 0) {
        // errno is read while the descriptor of a long path is still open: closing it may
        // change errno.
        if (directory.size() < PATH_MAX) {
            wd_ = inotify_add_watch(inotifyFd_.get(), directory.c_str(), mask | IN_ONLYDIR);
            if (wd_ < 0)
                error = errno;
        } else if (const UniqueFd dir = OpenDirectoryByComponents(directory); !dir) {
            error = errno;
        } else {
            const std::string link = "/proc/self/fd/" + std::to_string(dir.get());
            wd_ = inotify_add_watch(inotifyFd_.get(), link.c_str(), mask | IN_ONLYDIR);
            if (wd_ < 0)
                error = errno;
        }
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
        const ssize_t got = read(inotifyFd_.get(), buffer, sizeof buffer);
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
        pollfd fds[2] = {{stopFd_.get(), POLLIN, 0}, {inotifyFd_.get(), POLLIN, 0}};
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
    [[maybe_unused]] const ssize_t written = write(stopFd_.get(), &one, sizeof one);
}

} // namespace lumora
