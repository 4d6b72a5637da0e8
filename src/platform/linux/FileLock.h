#pragma once

#include <string>

namespace lumora {

// An exclusive lock shared by every running copy of the program: flock on a lock file that
// stays in place. Held from construction until destruction; blocks until it is free.
class FileLock {
public:
    // Opens (creating when missing) `lockPath` and waits for the lock. On failure Locked() is
    // false and Error() tells why.
    explicit FileLock(const std::string& lockPath);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Locked() const { return fd_ >= 0; }
    const std::string& Error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

} // namespace lumora
