#pragma once

namespace lumora {

// The popup menu a tray icon opens: what the icon needs to know of it and do with it.
class TrayPopupMenu {
public:
    virtual ~TrayPopupMenu() = default;

    // Whether the menu opens by itself on the right button.
    virtual bool AutoPopup() const = 0;
    // Number of top-level items (0 when the menu holds none).
    virtual int ItemCount() const = 0;
    // Whether top-level item `index` (0 to ItemCount() - 1) is the menu's default item.
    virtual bool ItemDefault(int index) const = 0;
    // Runs the click of top-level item `index`; may throw what the item's handler throws.
    virtual void ClickItem(int index) = 0;
    // Opens the menu with its top-left corner at screen point (x, y). Returns while the menu is
    // still open: the caller may be answering a D-Bus call, which must not wait for the user.
    // A chosen item's handler runs later, outside this call.
    virtual void Popup(int x, int y) = 0;
};

} // namespace lumora
