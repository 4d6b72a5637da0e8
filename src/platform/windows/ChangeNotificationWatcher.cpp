// The directory watcher over the system's change notification: FindFirstChangeNotificationW on
// the directory and an event that a stop sets, waited on together.

#include "DirectoryWatcher.h"

#include "UniqueHandles.h"
#include "WidePath.h"

namespace lumora {
namespace {

class ChangeNotificationWatcher final : public DirectoryWatcher {
public:
    explicit ChangeNotificationWatcher(HANDLE stop) : stop_(stop) {}
    ~ChangeNotificationWatcher() override { CloseWatch(); }

    int Watch(const std::string& directory, std::uint32_t filter) override {
        CloseWatch();
        ResetEvent(stop_.Get());
        error_ = 0;
        if (filter == 0) {
            error_ = ERROR_INVALID_PARAMETER;
            return static_cast<int>(error_);
        }
        const std::optional<std::wstring> wide = WidePath(directory);
        if (!wide || wide->empty()) {
            error_ = ERROR_INVALID_NAME;
            return static_cast<int>(error_);
        }
        // Direct entries only: the subtree is not watched.
        change_ = FindFirstChangeNotificationW(wide->c_str(), FALSE, filter);
        if (change_ == INVALID_HANDLE_VALUE) {
            change_ = nullptr;
            error_ = GetLastError();
            if (error_ == 0)
                error_ = ERROR_PATH_NOT_FOUND;
        }
        return static_cast<int>(error_);
    }

    WaitResult Wait(int* error) override {
        if (error != nullptr)
            *error = 0;
        if (change_ == nullptr) {
            // A stop asked for before a failed watch still reads as a stop.
            if (WaitForSingleObject(stop_.Get(), 0) == WAIT_OBJECT_0)
                return WaitResult::kStopped;
            if (error != nullptr)
                *error = static_cast<int>(error_);
            return WaitResult::kEnded;
        }
        // The change notification first, then the stop signal, for any one of them.
        const HANDLE handles[] = {change_, stop_.Get()};
        for (;;) {
            const DWORD woke = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
            if (woke == WAIT_OBJECT_0 + 1 || WaitForSingleObject(stop_.Get(), 0) == WAIT_OBJECT_0)
                return WaitResult::kStopped; // a stop wins over a change signalled with it
            if (woke == WAIT_OBJECT_0) {
                // Re-armed before the change is reported, so that nothing made after the
                // report is missed.
                if (!FindNextChangeNotification(change_)) {
                    error_ = GetLastError();
                    CloseWatch();
                    if (error != nullptr)
                        *error = static_cast<int>(error_);
                    // This change is still reported; the next Wait ends.
                }
                return WaitResult::kChange;
            }
            if (woke == WAIT_FAILED) {
                error_ = GetLastError();
                CloseWatch();
                if (error != nullptr)
                    *error = static_cast<int>(error_);
                return WaitResult::kEnded;
            }
        }
    }

    void RequestStop() override { SetEvent(stop_.Get()); }

private:
    void CloseWatch() {
        if (change_ != nullptr)
            FindCloseChangeNotification(change_);
        change_ = nullptr;
    }

    UniqueHandle stop_;
    HANDLE change_ = nullptr; // closed with FindCloseChangeNotification, not CloseHandle
    DWORD error_ = 0;
};

} // namespace

std::unique_ptr<DirectoryWatcher> CreateDirectoryWatcher() {
    // Manual reset: a stop stays set until the next watch, so every later Wait sees it.
    const HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (stop == nullptr)
        return nullptr;
    return std::make_unique<ChangeNotificationWatcher>(stop);
}

} // namespace lumora
