#pragma once

#include <windows.h>

#include <string>

namespace lumora {

// Lets the user choose a folder in the shell's folder browser, opened on the folder chosen
// last (or the one set in Directory).
class TFolderBrowse {
public:
    // The folder the browser opens on (when not empty), and after a confirmed run the folder
    // chosen (UTF-8, the system's separators).
    const std::string& Directory() const { return directory_; }
    void SetDirectory(std::string directory) { directory_ = std::move(directory); }
    // The text shown above the folder tree.
    const std::wstring& Title() const { return title_; }
    void SetTitle(std::wstring title) { title_ = std::move(title); }

    // Runs the browser modal to `owner`. True when the user confirmed a file-system folder,
    // whose path is then in Directory; false when cancelled (Directory unchanged) or when the
    // chosen item has no file-system path.
    bool Execute(HWND owner);

private:
    static int CALLBACK BrowseCallback(HWND dialog, UINT message, LPARAM, LPARAM data);

    std::string directory_;
    std::wstring title_;
};

} // namespace lumora
