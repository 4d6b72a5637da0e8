#pragma once

#include <string>

namespace lumora {

// What a skins list entry stands for.
enum TSkinEntryKind {
    ekNone,           // the built-in digits ("<none>")
    ekPlayerSkin,     // a player skin directory (holds numbers.bmp)
    ekDigitPicture,   // a .BMP or .GIF file with all digits, in the program's skins directory
    ekDigitDirectory, // a directory with one file per character, in the program's skins directory
};

// The icon of each kind in the options window's small image list: 2 a lightning bolt,
// 3 a sheet with digits, 4 a folder with digits.
constexpr int EntryIcon(TSkinEntryKind kind) {
    switch (kind) {
    case ekPlayerSkin:
        return 2;
    case ekDigitDirectory:
        return 4;
    case ekNone:
    case ekDigitPicture:
        break;
    }
    return 3;
}

// One entry of the skins list: the file or directory name as listed (no path, case as found),
// its kind, and for the program's own skins which of its skin folders holds it (0: the first).
// Its skin path follows from them by EntryPath.
struct TSkinEntry {
    std::string caption;
    TSkinEntryKind kind = ekNone;
    int folder = 0;

    int ImageIndex() const { return EntryIcon(kind); }
    bool operator==(const TSkinEntry&) const = default;
};

} // namespace lumora
