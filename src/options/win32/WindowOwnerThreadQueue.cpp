/*
 * Lets any thread queue work under a mutex and post one message per item to a message-only window;
 * the window's procedure, on the thread that made the queue, pops and runs one item per message.
 * The window's user data points at the queue and is cleared before the window is destroyed.
 */
#include "WindowOwnerThreadQueue.h"

#include "WindowClass.h"
#include "WindowGuard.h"

#include <stdexcept>

namespace lumora {
namespace {

constexpr wchar_t kClassName[] = L"TDirMonWindow";

} // namespace

WindowOwnerThreadQueue::WindowOwnerThreadQueue() {
    // Registered once per process; a failed registration stays 0 and makes every later
    // construction throw.
    static const ATOM atom = RegisterWindowClass(kClassName, &WindowOwnerThreadQueue::WindowProc);
    if (atom != 0)
        hwnd_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    if (hwnd_ == nullptr)
        throw std::runtime_error("Cannot create the directory monitor's window");
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

WindowOwnerThreadQueue::~WindowOwnerThreadQueue() {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
}

void WindowOwnerThreadQueue::Post(std::function<void()> work) {
    {
        const std::lock_guard lock(mutex_);
        work_.push_back(std::move(work));
    }
    // One message per piece of work; the window stays valid while any worker can post (the
    // monitor joins its worker before the queue goes).
    PostMessageW(hwnd_, kChangeMessage, 0, 0);
}

void WindowOwnerThreadQueue::RunOne() {
    std::function<void()> work;
    {
        const std::lock_guard lock(mutex_);
        if (work_.empty())
            return;
        work = std::move(work_.front());
        work_.pop_front();
    }
    // Runs outside the lock, so the work may Post again without deadlock.
    work();
}

LRESULT CALLBACK WindowOwnerThreadQueue::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                                    LPARAM lParam) {
    if (message == kChangeMessage) {
        // Null once the destructor has cleared it, so a late message runs nothing.
        if (auto* self =
                reinterpret_cast<WindowOwnerThreadQueue*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)))
            GuardWindowMessage(hwnd, [self] { self->RunOne(); });
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace lumora
