#include "Win32PopupMenu.h"

#include <stdexcept>

namespace lumora {
namespace {

// Command ids are item index + 1: TrackPopupMenuEx gives 0 for "nothing chosen".
UINT CommandOf(int index) {
    return static_cast<UINT>(index + 1);
}

} // namespace

Win32PopupMenu::Win32PopupMenu(HWND owner, std::vector<Item> items, int defaultItem)
    : owner_(owner), items_(std::move(items)), defaultItem_(defaultItem) {
    menu_ = CreatePopupMenu();
    if (menu_ == nullptr)
        throw std::runtime_error("Cannot create the popup menu");
    for (std::size_t i = 0; i < items_.size(); ++i)
        AppendMenuW(menu_, MF_STRING, CommandOf(static_cast<int>(i)), items_[i].text.c_str());
    if (defaultItem_ >= 0)
        SetMenuDefaultItem(menu_, CommandOf(defaultItem_), FALSE);
}

Win32PopupMenu::~Win32PopupMenu() {
    DestroyMenu(menu_);
}

void Win32PopupMenu::SetChecked(int index, bool checked) {
    CheckMenuItem(menu_, CommandOf(index), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

bool Win32PopupMenu::Checked(int index) const {
    return (GetMenuState(menu_, CommandOf(index), MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void Win32PopupMenu::ClickItem(int index) {
    if (index >= 0 && index < ItemCount() && items_[static_cast<std::size_t>(index)].click)
        items_[static_cast<std::size_t>(index)].click();
}

void Win32PopupMenu::Popup(int x, int y) {
    // A menu opened from a window that is not in front never closes when the user clicks
    // elsewhere; WM_NULL afterwards lets the next click through.
    SetForegroundWindow(owner_);
    const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(
        menu_, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, x, y, owner_, nullptr));
    PostMessageW(owner_, WM_NULL, 0, 0);
    if (chosen != 0)
        ClickItem(static_cast<int>(chosen) - 1);
}

} // namespace lumora
