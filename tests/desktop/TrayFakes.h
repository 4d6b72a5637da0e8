#pragma once

#include "NotifyArea.h"
#include "TIcon.h"
#include "TrayHost.h"
#include "TrayMessageWindow.h"
#include "TrayPopupMenu.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lumora {

// A notification area that records every call and can send mouse notices to the shown icon.
class FakeNotifyArea : public NotifyArea {
public:
    struct Call {
        NotifyMessage message;
        NotifyIconData record;
        // The top-left pixel of the icon passed, or -2 without one.
        Color iconColour;
    };

    bool Notify(NotifyMessage message, const NotifyIconData& record) override {
        calls.push_back(
            {message, record, record.hIcon ? record.hIcon->Image().image.Pixel(0, 0) : Color{-2}});
        switch (message) {
        case NotifyMessage::nimAdd:
            shown = acceptAdd;
            break;
        case NotifyMessage::nimModify:
            break;
        case NotifyMessage::nimDelete:
            shown = false;
            break;
        }
        last = record;
        return message == NotifyMessage::nimAdd ? acceptAdd : shown;
    }

    // Delivers a mouse notice as the area does: to the icon's window, with its callback message.
    std::intptr_t Send(std::intptr_t mouseMessage) {
        return last.hWnd->WindowProc(last.uCallbackMessage, last.uID, mouseMessage);
    }

    std::vector<Call> TakeCalls() { return std::exchange(calls, {}); }

    bool acceptAdd = true;
    bool shown = false;
    NotifyIconData last;
    std::vector<Call> calls;
};

// The user-interface side: a settable pointer position and a queue of posted tasks.
class FakeTrayHost : public TrayHost {
public:
    ScreenPoint CursorPos() const override { return cursor; }
    void CancelModes() override { ++cancelModes; }
    void PostToUiThread(std::function<void()> task) override {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        posted_.notify_all();
    }
    void HandleException(std::exception_ptr error) override {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            errors.push_back(e.what());
        }
    }

    // Waits up to `deadline` for a posted task; returns whether one came.
    bool WaitForTask(std::chrono::milliseconds deadline) {
        std::unique_lock lock(mutex_);
        return posted_.wait_for(lock, deadline, [this] { return !tasks_.empty(); });
    }
    // Runs the posted tasks, as the user-interface thread would; returns how many ran.
    int RunTasks() {
        std::deque<std::function<void()>> tasks;
        {
            std::lock_guard lock(mutex_);
            tasks.swap(tasks_);
        }
        for (auto& task : tasks) {
            task();
        }
        return static_cast<int>(tasks.size());
    }

    ScreenPoint cursor{640, 12};
    int cancelModes = 0;
    std::vector<std::string> errors;

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> tasks_;
};

// A popup menu of named top-level items, one of which may be the default.
class FakeMenu : public TrayPopupMenu {
public:
    struct Item {
        std::string name;
        bool isDefault = false;
    };

    bool AutoPopup() const override { return autoPopup; }
    int ItemCount() const override { return static_cast<int>(items.size()); }
    bool ItemDefault(int index) const override { return items.at(index).isDefault; }
    void ClickItem(int index) override {
        clicked.push_back(items.at(index).name);
        if (throwOnClick) {
            throw std::runtime_error("item failed");
        }
    }
    void Popup(int x, int y) override { popups.push_back({x, y}); }

    bool autoPopup = true;
    bool throwOnClick = false;
    std::vector<Item> items;
    std::vector<std::string> clicked;
    std::vector<ScreenPoint> popups;
};

} // namespace lumora
