#pragma once

#include "TrayPopupMenu.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace lumora {

// A popup menu of plain items (a text, a check mark, one default item drawn bold, a click
// handler), shared by the clock window and its tray icon. Opening it waits until it closes;
// the chosen item's handler runs after it has closed.
class Win32PopupMenu final : public TrayPopupMenu {
public:
    struct Item {
        std::wstring text; // "&" marks the access key; "\t" precedes a shortcut's name
        std::function<void()> click;
    };

    // `owner` receives the menu's messages and is brought to the front while it is open.
    // Throws std::runtime_error when the menu cannot be made.
    Win32PopupMenu(HWND owner, std::vector<Item> items, int defaultItem);
    ~Win32PopupMenu() override;
    Win32PopupMenu(const Win32PopupMenu&) = delete;
    Win32PopupMenu& operator=(const Win32PopupMenu&) = delete;

    void SetChecked(int index, bool checked);
    bool Checked(int index) const;

    bool AutoPopup() const override { return true; }
    int ItemCount() const override { return static_cast<int>(items_.size()); }
    bool ItemDefault(int index) const override { return index == defaultItem_; }
    void ClickItem(int index) override;
    void Popup(int x, int y) override;

private:
    HWND owner_;
    HMENU menu_ = nullptr;
    std::vector<Item> items_;
    int defaultItem_;
};

} // namespace lumora
