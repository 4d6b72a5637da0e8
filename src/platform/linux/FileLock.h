#pragma once

#include "UniqueFd.h"

#include <chrono>
#include <string>

namespace lumora {

// An exclusive lock shared by every running copy of the program: flock on a folder (the one
// that holds the settings files), so no lock file is created that another user could own or
// that could be left behind. Held from construction until destruction. The wait has a
// deadline: a copy stopped while holding the lock, or any other holder, cannot stall the
// program for longer than that.
class FileLock {
public:
    // How long a store operation waits for the lock by default.
    static constexpr std::chrono::milliseconds kDefaultWait{3000};

    // Opens `directory` and waits up to `wait` for the lock. On failure Locked() is false and
    // Error() tells why.
    explicit FileLock(const std::string& directory, std::chrono::milliseconds wait = kDefaultWait);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Locked() const { return fd_.valid(); }
    const std::string& Error() const { return error_; }
    // True when the lock was not had because another holder kept it past the deadline.
    bool TimedOut() const { return timedOut_; }

private:
    UniqueFd fd_; // closing it releases the lock
    std::string error_;
    bool timedOut_ = false;
};

} // namespace lumora
