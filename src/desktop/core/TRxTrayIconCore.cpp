/*
 * Drives one notification-area icon. It shows either the static icon or the current frame of the
 * icon list, keeps the area's record in step with the icon, hint and animation, and turns mouse
 * notices into clicks, the popup menu or the menu's default item. The listeners on icon_ and
 * icons_ send every change of contents to RefreshTray, which modifies, adds or removes the area
 * icon according to added_ and active_. During animation a timer thread only posts frame steps to
 * the user-interface thread, and a shared pending flag lets at most one step wait at a time.
 */
#include "TRxTrayIconCore.h"

#include "TrayTip.h"

#include <algorithm>

namespace lumora {

TRxTrayIconCore::TRxTrayIconCore(NotifyArea& area, TrayHost& host) : area_(area), host_(host) {
    icon_.SetOnChange([this] { RefreshTray(); });
    icons_.SetOnChange([this] { RefreshTray(); });
}

TRxTrayIconCore::~TRxTrayIconCore() {
    // closing_ is set first, so ApplyAnimated and RefreshTray below cannot add the icon again.
    closing_ = true;
    icons_.SetOnChange(nullptr);
    icon_.SetOnChange(nullptr);
    ApplyAnimated(false);
    // A frame step still queued on the user-interface thread must find nothing to do.
    framePost_.reset();
    RemoveFromTray();
}

void TRxTrayIconCore::Loaded() {
    // Once loading is done, an active icon is shown. AddToTray removes any earlier entry first.
    if (active_) {
        AddToTray();
    }
}

void TRxTrayIconCore::SetActive(bool value) {
    if (value == active_) {
        return;
    }
    active_ = value;
    if (value) {
        AddToTray();
    } else {
        RemoveFromTray();
    }
}

void TRxTrayIconCore::SetHint(const std::string& hint) {
    if (hint == hint_) {
        return;
    }
    hint_ = hint;
    RefreshTray();
}

void TRxTrayIconCore::SetInterval(std::uint16_t interval) {
    if (interval == interval_) {
        return;
    }
    interval_ = interval;
    if (timerThread_) {
        // Only a running thread needs the new value; a thread started later takes interval_.
        timerThread_->SetInterval(interval);
    }
}

void TRxTrayIconCore::MenuDestroyed(const TrayPopupMenu* menu) {
    if (menu != nullptr && menu == popupMenu_) {
        popupMenu_ = nullptr;
    }
}

const TIcon* TRxTrayIconCore::CurrentIcon() const {
    if (icons_.Count() > 0 && Animated()) {
        // Clamps frameIndex_ into 0..Count() - 1. Item returns nullptr for a slot that holds
        // nothing, and callers treat that as no icon.
        return icons_.Item(std::min(std::max(frameIndex_, 0), icons_.Count() - 1));
    }
    return &icon_;
}

void TRxTrayIconCore::FillNotifyRecord() {
    record_.cbSize = 88;
    record_.hWnd = WindowHandle();
    record_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    record_.hIcon = CurrentIcon();
    record_.szTip = ShortHint(hint_);
    record_.uCallbackMessage = TrayCallbackMessage;
    record_.uID = 0;
}

void TRxTrayIconCore::AddToTray() {
    // Removing first means the icon is never added twice. RemoveFromTray also pauses the timer,
    // which is resumed below once an icon is offered.
    RemoveFromTray();
    const TIcon* icon = CurrentIcon();
    if (icon == nullptr || icon->Empty()) {
        return;
    }
    FillNotifyRecord();
    added_ = area_.Notify(NotifyMessage::nimAdd, record_);
    if (record_.szTip.empty() && added_) {
        area_.Notify(NotifyMessage::nimModify, record_);
    }
    if (timerThread_ && timerThread_->Paused()) {
        timerThread_->Resume();
    }
}

void TRxTrayIconCore::RemoveFromTray() {
    // Deleting an icon that is not shown is harmless for the area, but costs a call; the record
    // of a never-added icon names no window yet.
    if (added_) {
        area_.Notify(NotifyMessage::nimDelete, record_);
    }
    // added_ is cleared even when the delete was refused.
    added_ = false;
    if (timerThread_ && !timerThread_->Paused()) {
        timerThread_->Pause();
    }
}

void TRxTrayIconCore::RefreshTray() {
    // The list lost all its frames while animating. ApplyAnimated(false) stops the thread and
    // resets the frame before refreshing with the static icon.
    if (icons_.Count() == 0 && Animated()) {
        ApplyAnimated(false); // refreshes again, now with the static icon
        return;
    }
    if (added_) {
        const TIcon* icon = CurrentIcon();
        if (icon == nullptr || icon->Empty()) {
            RemoveFromTray();
        } else {
            FillNotifyRecord();
            area_.Notify(NotifyMessage::nimModify, record_);
        }
    } else if (active_ && !closing_) {
        AddToTray();
    }
}

void TRxTrayIconCore::ApplyAnimated(bool value) {
    // Animating needs frames, so a request to animate an empty list acts as off.
    const bool effective = value && icons_.Count() > 0;
    if (effective == Animated()) {
        return;
    }
    if (effective) {
        // The thread starts paused while the icon is not shown; AddToTray and RemoveFromTray
        // resume and pause it.
        timerThread_ = std::make_unique<TTimerThread>([this] { PostFrameStep(); }, interval_,
                                                      /*startPaused=*/!added_);
        animating_ = true;
    } else {
        animating_ = false;
        // The thread only posts; it ends at once when told, so waiting for it is short.
        timerThread_.reset();
    }
    // Every switch starts again from the first frame.
    frameIndex_ = 0;
    if (!closing_) {
        RefreshTray();
    }
}

void TRxTrayIconCore::PostFrameStep() {
    // Runs on the animation thread. framePost_ is replaced only after the thread has ended.
    std::shared_ptr<FramePost> post = framePost_;
    // exchange returns the previous value, so true means a posted step has not run yet.
    if (post->pending.exchange(true)) {
        return; // the previous step has not run yet: do not pile steps up
    }
    // The weak pointer expires when the destructor resets framePost_, so a step still queued then
    // does nothing instead of touching the object.
    host_.PostToUiThread([this, weak = std::weak_ptr<FramePost>(post)] {
        if (std::shared_ptr<FramePost> alive = weak.lock()) {
            // Clearing pending before advancing lets the thread post the next step.
            alive->pending = false;
            AdvanceFrame();
        }
    });
}

void TRxTrayIconCore::AdvanceFrame() {
    if (closing_ || !Animated()) {
        return;
    }
    ++frameIndex_;
    // Wraps around: with 3 frames, the index runs 0, 1, 2, 0.
    if (frameIndex_ >= icons_.Count()) {
        frameIndex_ = 0;
    }
    RefreshTray();
}

std::intptr_t TRxTrayIconCore::WindowProc(std::uint32_t message, std::uintptr_t /*wParam*/,
                                          std::intptr_t lParam) {
    if (message != TrayCallbackMessage) {
        return 0;
    }
    // Exceptions from handlers go to the host instead of leaving through the window procedure.
    try {
        switch (lParam) {
        case WM_LBUTTONUP:
            TrayClick(TrayMouseButton::mbLeft);
            break;
        case WM_LBUTTONDBLCLK:
            TrayDblClick();
            break;
        case WM_RBUTTONUP:
            TrayClick(TrayMouseButton::mbRight);
            break;
        default:
            break; // moves, button downs and the middle button are consumed
        }
    } catch (...) {
        host_.HandleException(std::current_exception());
    }
    return 0;
}

void TRxTrayIconCore::TrayClick(TrayMouseButton button) {
    const ScreenPoint at = host_.CursorPos();
    // A right click opens the popup menu when it can; onClick_ runs only when no menu opened.
    if (button == TrayMouseButton::mbRight && OpenPopupMenu(at)) {
        return; // the menu took the click
    }
    if (onClick_) {
        onClick_(button, at);
    }
}

void TRxTrayIconCore::TrayDblClick() {
    // A double click runs the menu's default item; onDblClick_ runs only when there is none.
    if (!RunDefaultItem() && onDblClick_) {
        onDblClick_();
    }
}

bool TRxTrayIconCore::OpenPopupMenu(ScreenPoint at) {
    if (!active_ || popupMenu_ == nullptr || !popupMenu_->AutoPopup()) {
        return false;
    }
    if (!closing_) {
        host_.CancelModes();
    }
    popupMenu_->Popup(at.x, at.y);
    return true;
}

bool TRxTrayIconCore::RunDefaultItem() {
    if (!active_ || popupMenu_ == nullptr) {
        return false;
    }
    const int count = popupMenu_->ItemCount();
    for (int i = 0; i < count; ++i) {
        // Only the first default item is clicked.
        if (popupMenu_->ItemDefault(i)) {
            popupMenu_->ClickItem(i);
            return true;
        }
    }
    return false;
}

} // namespace lumora
