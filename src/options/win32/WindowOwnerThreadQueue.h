#pragma once

#include "OwnerThreadQueue.h"

#include <windows.h>

#include <deque>
#include <functional>
#include <mutex>

namespace lumora {

// Carries work to the thread that made the queue through a hidden message-only window of its
// own: every Post queues the work and posts message 0x401 to that window, whose procedure (on
// the owning thread, between its other messages) runs the work. Throws std::runtime_error when
// the window cannot be made.
class WindowOwnerThreadQueue final : public OwnerThreadQueue {
public:
    static constexpr UINT kChangeMessage = WM_USER + 1; // 0x401

    WindowOwnerThreadQueue();
    // Destroys the window; work still queued is dropped.
    ~WindowOwnerThreadQueue() override;
    WindowOwnerThreadQueue(const WindowOwnerThreadQueue&) = delete;
    WindowOwnerThreadQueue& operator=(const WindowOwnerThreadQueue&) = delete;

    void Post(std::function<void()> work) override;
    HWND Handle() const { return hwnd_; }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void RunOne();

    HWND hwnd_ = nullptr;
    std::mutex mutex_;
    std::deque<std::function<void()>> work_;
};

} // namespace lumora
