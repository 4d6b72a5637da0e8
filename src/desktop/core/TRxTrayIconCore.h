#pragma once

#include "NotifyArea.h"
#include "NotifyIconData.h"
#include "TIcon.h"
#include "TIconList.h"
#include "TTimerThread.h"
#include "TrayHost.h"
#include "TrayMessageWindow.h"
#include "TrayPopupMenu.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace lumora {

// The logic of one notification-area icon: keeps the icon, its tooltip and its animation frame
// shown through a NotifyArea, and turns the area's mouse notices into a popup menu, the menu's
// default item or the click handlers. Lives on the user-interface thread; only its animation
// thread runs elsewhere, and that one only posts frame steps to the host.
//
// Nothing is shown until an icon is given while Active is set (Active is set from the start).
// Every setter does nothing when the value is unchanged, so a repeated setting costs no call of
// the notification area.
class TRxTrayIconCore : private TrayMessageWindow {
public:
    // `area` and `host` must outlive the object. Nothing is added yet.
    TRxTrayIconCore(NotifyArea& area, TrayHost& host);
    TRxTrayIconCore(const TRxTrayIconCore&) = delete;
    TRxTrayIconCore& operator=(const TRxTrayIconCore&) = delete;
    // Ends the animation thread, then removes the icon.
    ~TRxTrayIconCore() override;

    // The end of setting up: adds the icon when Active is set.
    void Loaded();

    // Whether the user wants the icon shown. Switching it adds the icon from scratch or removes it.
    bool Active() const { return active_; }
    void SetActive(bool value);
    // Whether the icon is in the notification area now.
    bool Added() const { return added_; }

    // The tooltip source: the text before the first "|", cut to kMaxTipChars characters.
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);

    // The static icon. Changing it (here or in place) updates the shown icon.
    TIcon& Icon() { return icon_; }
    void SetIcon(const TIcon& icon) { icon_.Assign(icon); }
    // The animation frames. Changing them updates the shown icon; emptying them ends the
    // animation.
    TIconList& Icons() { return icons_; }
    void SetIcons(const TIconList& icons) { icons_.Assign(&icons); }

    // Whether the frames of Icons are being cycled. Switching on needs at least one frame.
    bool Animated() const { return animating_ && timerThread_ != nullptr; }
    void SetAnimated(bool value) { ApplyAnimated(value); }
    // Milliseconds between animation frames (default 150); takes effect at the next frame.
    std::uint16_t Interval() const { return interval_; }
    void SetInterval(std::uint16_t interval);
    // The frame shown while animated: -1 before any animation, then 0 to Icons().Count() - 1.
    int FrameIndex() const { return frameIndex_; }

    // The menu the right button opens and whose default item a double click runs; not owned.
    TrayPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TrayPopupMenu* menu) { popupMenu_ = menu; }
    // Tells the icon that `menu` is about to be destroyed; forgets it when it is PopupMenu.
    void MenuDestroyed(const TrayPopupMenu* menu);

    // Runs for a left click, and for a right click that opened no menu, with the pointer's
    // screen position.
    void SetOnClick(std::function<void(TrayMouseButton, ScreenPoint)> onClick) {
        onClick_ = std::move(onClick);
    }
    // Runs for a double click that ran no default menu item.
    void SetOnDblClick(std::function<void()> onDblClick) { onDblClick_ = std::move(onDblClick); }

    // The record of the last call of the notification area.
    const NotifyIconData& NotifyRecord() const { return record_; }
    // The receiver of the notification area's mouse notices for this icon.
    TrayMessageWindow* WindowHandle() { return this; }
    const TrayMessageWindow* WindowHandle() const { return this; }
    // The icon to show: the current frame while animated, else Icon; nullptr when the frame
    // slot holds nothing.
    const TIcon* CurrentIcon() const;

    // Shows the next animation frame; does nothing unless animated. Runs on the user-interface
    // thread (the animation thread posts it).
    void AdvanceFrame();

protected:
    // A click on the icon: a right click opens the popup menu; otherwise, and when no menu
    // opened, OnClick runs with the pointer position.
    virtual void TrayClick(TrayMouseButton button);
    // A double click: runs the menu's default item, or else OnDblClick.
    virtual void TrayDblClick();

private:
    // Hands a frame step from the animation thread to the user-interface thread, at most one
    // at a time, and drops it once the icon is gone.
    struct FramePost {
        std::atomic<bool> pending{false};
    };

    std::intptr_t WindowProc(std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) override;
    void FillNotifyRecord();
    void AddToTray();
    void RemoveFromTray();
    void RefreshTray();
    void ApplyAnimated(bool value);
    void PostFrameStep();
    bool OpenPopupMenu(ScreenPoint at);
    bool RunDefaultItem();

    NotifyArea& area_;
    TrayHost& host_;
    bool active_ = true;
    bool added_ = false;
    bool animating_ = false;
    int frameIndex_ = -1;
    std::uint16_t interval_ = 150;
    NotifyIconData record_;
    TIcon icon_;
    TIconList icons_;
    std::unique_ptr<TTimerThread> timerThread_;
    bool closing_ = false;
    std::string hint_;
    TrayPopupMenu* popupMenu_ = nullptr;
    std::function<void(TrayMouseButton, ScreenPoint)> onClick_;
    std::function<void()> onDblClick_;
    std::shared_ptr<FramePost> framePost_ = std::make_shared<FramePost>();
};

} // namespace lumora
