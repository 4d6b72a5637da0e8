#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace lumora {

// Kinds of change a directory watcher can report, as bits of a filter mask. The values are the
// ones stored with the program's monitors, so they stay fixed.
inline constexpr std::uint32_t kNotifyChangeFileName = 0x1;   // a file created, deleted, renamed
inline constexpr std::uint32_t kNotifyChangeDirName = 0x2;    // the same for a subdirectory
inline constexpr std::uint32_t kNotifyChangeAttributes = 0x4; // attributes of an entry changed
inline constexpr std::uint32_t kNotifyChangeSize = 0x8;       // a file written (size changed)
inline constexpr std::uint32_t kNotifyChangeLastWrite = 0x10; // a file written (time changed)
inline constexpr std::uint32_t kNotifyChangeSecurity = 0x100; // permissions or owner changed

// Waits for changes in one directory (its direct entries, not those of its subdirectories)
// and can be woken from another thread. One watcher serves one watch after another, so that
// starting and stopping again does not pay for new system objects. Watch and Wait are never
// called at the same time; any thread may call RequestStop.
class DirectoryWatcher {
public:
    enum class WaitResult {
        kChange,  // one or more changes matching the filter (several may be folded into one)
        kStopped, // RequestStop was called
        kEnded,   // the watch is gone (directory deleted or unmounted, or a read error)
    };

    virtual ~DirectoryWatcher() = default;

    // Ends the previous watch (its pending changes and a pending stop are dropped) and starts
    // watching `directory` (a path of any length, absolute or relative to the current
    // directory) for the changes in `filter` (kNotifyChange* bits). Returns 0, or the system's
    // error code (ENOENT for a missing directory, ENOTDIR for a file, EINVAL for an empty
    // filter, EMFILE, ...); after a failure Wait returns kEnded at once.
    virtual int Watch(const std::string& directory, std::uint32_t filter) = 0;

    // Blocks until a change matches the filter, until RequestStop, or until the watch ends.
    // A stop wins over changes that are pending at the same time. After kStopped or kEnded,
    // further calls give the same result at once. `error` (when given) receives the system's
    // error code for kEnded, 0 otherwise.
    virtual WaitResult Wait(int* error = nullptr) = 0;

    // Thread-safe: makes the current or the next Wait return kStopped.
    virtual void RequestStop() = 0;
};

// A watcher with its stop signal ready, or nullptr when the system gives no stop signal (out
// of file descriptors).
std::unique_ptr<DirectoryWatcher> CreateDirectoryWatcher();

} // namespace lumora
