/*
 * Sets and re-requests EWMH window-manager states on the clock's X11 window through the XCB
 * connection that Qt already holds, and asks the X server where the window really is. Each entry
 * point first gets that connection, which exists only when Qt runs on the xcb platform, and
 * returns early without it. PrepareWindowState writes the _NET_WM_STATE and _NET_WM_DESKTOP
 * properties directly. ReassertWindowState sends the same states as client messages to the root
 * window, which is how a mapped window asks the window manager. Atoms are interned with a blocking
 * round trip at every call.
 */
#include "X11WindowState.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace lumora {
namespace {

xcb_connection_t* Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// With only_if_exists set to 0 the server creates a missing atom; a failed request gives
// XCB_ATOM_NONE. XCB allocates the reply with malloc, so it is released with free, and free does
// nothing on null.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// The four states written at preparation. ReassertWindowState sends them in pairs, entries 0 and 1
// in one message and 2 and 3 in the next, so their order decides which go together.
constexpr std::array<const char*, 4> kStates = {"_NET_WM_STATE_SKIP_TASKBAR",
                                                "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_STICKY",
                                                "_NET_WM_STATE_ABOVE"};
constexpr std::uint32_t kAllDesktops = 0xFFFFFFFFu;

// Takes the root of the first screen listed in the connection's setup.
xcb_window_t RootOf(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

void SendClientMessage(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type,
                       const std::array<std::uint32_t, 5>& data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    for (std::size_t i = 0; i < data.size(); ++i)
        event.data.data32[i] = data[i];
    // Sent to the root window with the substructure masks and with propagation off; this is the
    // EWMH way for a client to ask the window manager to change a mapped window.
    xcb_send_event(c, 0, RootOf(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

} // namespace

void PrepareWindowState(QWidget* window) {
    xcb_connection_t* c = Connection();
    if (c == nullptr || window == nullptr)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    std::array<xcb_atom_t, kStates.size()> atoms{};
    for (std::size_t i = 0; i < kStates.size(); ++i)
        atoms[i] = Atom(c, kStates[i]);
    // Replace mode overwrites any states already on the window with exactly these four.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, Atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(atoms.size()), atoms.data());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, Atom(c, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL,
                        32, 1, &kAllDesktops);
    xcb_flush(c);
}

void ReassertWindowState(QWidget* window) {
    xcb_connection_t* c = Connection();
    if (c == nullptr || window == nullptr)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t netWmState = Atom(c, "_NET_WM_STATE");
    // In a _NET_WM_STATE message, data[0] set to 1 means add the states, and data[3] set to 1
    // marks the request as coming from a normal application.
    constexpr std::uint32_t kAdd = 1;
    constexpr std::uint32_t kSourceApplication = 1;
    // One message carries at most two states.
    SendClientMessage(c, id, netWmState,
                      {kAdd, Atom(c, kStates[0]), Atom(c, kStates[1]), kSourceApplication, 0});
    SendClientMessage(c, id, netWmState,
                      {kAdd, Atom(c, kStates[2]), Atom(c, kStates[3]), kSourceApplication, 0});
    SendClientMessage(c, id, Atom(c, "_NET_WM_DESKTOP"),
                      {kAllDesktops, kSourceApplication, 0, 0, 0});
    xcb_flush(c);
}

std::optional<QPoint> X11ScreenPosition(const QWidget* window) {
    xcb_connection_t* c = Connection();
    // internalWinId stays 0 until Qt has made the native window, and unlike winId it does not
    // create one, so this query never forces the window into existence.
    if (c == nullptr || window == nullptr || window->internalWinId() == 0)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, id, RootOf(c), 0, 0), nullptr);
    if (reply == nullptr)
        return std::nullopt;
    // The origin translated to root coordinates is in device pixels; dividing by the ratio gives
    // Qt's logical pixels, e.g. 400,200 at ratio 2 becomes 200,100.
    const QPoint device(reply->dst_x, reply->dst_y);
    std::free(reply);
    return device / window->devicePixelRatioF();
}

} // namespace lumora
