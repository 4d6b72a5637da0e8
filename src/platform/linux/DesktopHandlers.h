#pragma once

#include <string>

namespace lumora {

// The desktop's way of opening addresses: whether it has an application for a kind of content,
// and handing an address to that application. The program opens web and mail links only
// through this, so tests can stand in for the desktop.
class DesktopHandlers {
public:
    virtual ~DesktopHandlers() = default;

    // True when an installed application opens `mimeType` ("text/html",
    // "x-scheme-handler/mailto", ...). Unreadable configuration counts as no application.
    virtual bool HasDefaultHandler(const std::string& mimeType) const = 0;

    // Hands `address` ("http://...", "mailto:...") to the desktop's opener without waiting for
    // it and without any shell. True when the opener was started; false when it cannot be
    // found or started (nothing else is reported).
    virtual bool OpenAddress(const std::string& address) const = 0;
};

} // namespace lumora
