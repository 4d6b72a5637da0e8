#include "TFolderBrowse.h"

#include "Win32Strings.h"

#include <shlobj.h>

namespace lumora {

bool TFolderBrowse::Execute(HWND owner) {
    wchar_t buffer[MAX_PATH + 1] = {};
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.pidlRoot = nullptr; // the desktop: the whole namespace is offered
    info.pszDisplayName = buffer;
    info.lpszTitle = title_.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    info.lpfn = &TFolderBrowse::BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(this);
    PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&info);
    if (item == nullptr)
        return false;
    const bool ok = SHGetPathFromIDListW(item, buffer) != FALSE;
    CoTaskMemFree(item);
    // Only a real path is taken: a display name in its place would name no folder.
    if (ok)
        directory_ = Narrow(buffer);
    return ok;
}

int CALLBACK TFolderBrowse::BrowseCallback(HWND dialog, UINT message, LPARAM, LPARAM data) {
    const auto* self = reinterpret_cast<const TFolderBrowse*>(data);
    if (message == BFFM_INITIALIZED && !self->directory_.empty()) {
        const std::wstring folder = Wide(self->directory_);
        SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(folder.c_str()));
    }
    return 0;
}

} // namespace lumora
