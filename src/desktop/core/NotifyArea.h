#pragma once

#include "NotifyIconData.h"

namespace lumora {

// The desktop's notification area: shows, updates and removes icons. An icon is identified by
// the record's hWnd and uID; its mouse notices go to hWnd as uCallbackMessage with the mouse
// message (WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONUP, ...) in lParam.
class NotifyArea {
public:
    virtual ~NotifyArea() = default;

    // Adds, modifies or deletes the icon that `record` names. Returns whether the area accepted
    // the call; a delete of an icon that is not shown returns false and changes nothing.
    virtual bool Notify(NotifyMessage message, const NotifyIconData& record) = 0;
};

} // namespace lumora
