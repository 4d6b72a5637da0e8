#!/usr/bin/python3
# A panel's side of a StatusNotifierItem, for the end-to-end tests: reads what the watcher and an
# item publish on the session bus and calls the item the way a panel does. Needs python3-dbus
# (Debian's /usr/bin/python3). Prints plain lines for the shell; exits 1 on a D-Bus error.
#
#   sni_client.py items                   one registered item per line, as "SERVICE PATH"
#   sni_client.py props SERVICE PATH      "Name<TAB>value" lines: Title, Id, Status, Menu,
#                                         ToolTipTitle, IconPixmap ("WxH:BYTES ..." per size,
#                                         "-" for none)
#   sni_client.py menu SERVICE PATH       the exported menu's top-level items, one per line:
#                                         "ID<TAB>label<TAB>toggle-type<TAB>toggle-state<TAB>enabled"
#   sni_client.py call SERVICE PATH METHOD X Y
#                                         calls Activate, ContextMenu or SecondaryActivate and
#                                         prints how long the reply took in milliseconds
#   sni_client.py click SERVICE PATH ID   sends the menu item the event "clicked"
import sys
import time

import dbus

ITEM = "org.kde.StatusNotifierItem"
WATCHER = "org.kde.StatusNotifierWatcher"
PROPS = "org.freedesktop.DBus.Properties"
DBUSMENU = "com.canonical.dbusmenu"
TIMEOUT_S = 5


def items(bus):
    watcher = bus.get_object(WATCHER, "/StatusNotifierWatcher", introspect=False)
    for entry in watcher.Get(WATCHER, "RegisteredStatusNotifierItems", dbus_interface=PROPS,
                             timeout=TIMEOUT_S):
        # An entry is a bus name, or a bus name followed by the object path.
        entry = str(entry)
        slash = entry.find("/")
        if slash < 0:
            print(entry, "/StatusNotifierItem")
        else:
            print(entry[:slash], entry[slash:])


def pixmaps(value):
    sizes = ["%dx%d:%d" % (int(w), int(h), len(data)) for w, h, data in value]
    return " ".join(sizes) if sizes else "-"


def props(bus, service, path):
    item = bus.get_object(service, path, introspect=False)
    values = item.GetAll(ITEM, dbus_interface=PROPS, timeout=TIMEOUT_S)
    for name in ("Title", "Id", "Status", "Menu"):
        print("%s\t%s" % (name, values.get(name, "")))
    tooltip = values.get("ToolTip")
    print("ToolTipTitle\t%s" % (tooltip[2] if tooltip else ""))
    print("IconPixmap\t%s" % pixmaps(values.get("IconPixmap", [])))


def menu(bus, service, path):
    item = bus.get_object(service, path, introspect=False)
    menu_path = str(item.Get(ITEM, "Menu", dbus_interface=PROPS, timeout=TIMEOUT_S))
    exported = bus.get_object(service, menu_path, introspect=False)
    _, (_, _, children) = exported.GetLayout(dbus.Int32(0), dbus.Int32(1), dbus.Array([], signature="s"),
                                             dbus_interface=DBUSMENU,
                                             timeout=TIMEOUT_S)
    for child_id, properties, _ in children:
        print("\t".join([
            str(int(child_id)),
            str(properties.get("label", "")),
            str(properties.get("toggle-type", "")),
            str(int(properties.get("toggle-state", -1))),
            "1" if bool(properties.get("enabled", True)) else "0",
        ]))


def call(bus, service, path, method, x, y):
    item = bus.get_object(service, path, introspect=False)
    start = time.monotonic()
    item.get_dbus_method(method, ITEM)(dbus.Int32(x), dbus.Int32(y), timeout=TIMEOUT_S)
    print(int((time.monotonic() - start) * 1000))


def click(bus, service, path, item_id):
    item = bus.get_object(service, path, introspect=False)
    menu_path = str(item.Get(ITEM, "Menu", dbus_interface=PROPS, timeout=TIMEOUT_S))
    exported = bus.get_object(service, menu_path, introspect=False)
    exported.Event(dbus.Int32(item_id), "clicked", dbus.Int32(0, variant_level=1),
                   dbus.UInt32(int(time.time())), dbus_interface=DBUSMENU, timeout=TIMEOUT_S)


def main(argv):
    bus = dbus.SessionBus()
    command, args = argv[1], argv[2:]
    if command == "items":
        items(bus)
    elif command == "props":
        props(bus, *args)
    elif command == "menu":
        menu(bus, *args)
    elif command == "call":
        call(bus, args[0], args[1], args[2], int(args[3]), int(args[4]))
    elif command == "click":
        click(bus, args[0], args[1], int(args[2]))
    else:
        print("unknown command " + command, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except dbus.DBusException as error:
        print("D-Bus error: %s" % error, file=sys.stderr)
        sys.exit(1)
