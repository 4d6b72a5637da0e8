#pragma once

#include <string>
#include <vector>

namespace lumora {

// The kinds of entries in the options window's skins list, with the small icon each shows.
enum TListedSkinKind : int {
    lsNone = 0,           // "<none>": the built-in digits (icon 3)
    lsPlayerSkin = 1,     // a player skin directory (icon 2)
    lsDigitPicture = 2,   // a digit picture, or anything named *.bmp / *.gif (icon 3)
    lsDigitDirectory = 3, // a digit directory (icon 4)
};

// One entry of the skins list: its caption (the name as listed, or "<none>"), its kind and its
// index in the list's small image list.
struct TListedSkin {
    std::string caption;
    TListedSkinKind kind = lsNone;
    int icon = 3;
};

// The entries of the skins list in listing order ("<none>" first), and the index of the entry
// that names the clock's current skin (-1 for none; a later match wins).
struct TSkinListing {
    std::vector<TListedSkin> entries;
    int selected = -1;
};

// Lists the skins: "<none>", then every subdirectory of `playerDir` holding a file
// "numbers.bmp" (any case), then every ".bmp" or ".gif" entry (any case) and every other
// subdirectory of `ownDir`. An empty or unreadable directory adds nothing. An entry is selected
// when its path, with or without a trailing "/", equals `clockPath` regardless of case; an
// empty `clockPath` selects nothing. Each directory contributes at most `maxPerDirectory`
// entries. Never fails.
TSkinListing ListSkins(const std::string& playerDir, const std::string& ownDir,
                       const std::string& clockPath, std::size_t maxPerDirectory = 100'000);

// The skin path of an entry: empty for "<none>", otherwise the kind's directory, a "/" unless it
// ends in one, and the caption, with a "/" appended when the last name has no extension.
std::string ListedSkinPath(TListedSkinKind kind, const std::string& caption,
                           const std::string& playerDir, const std::string& ownDir);

} // namespace lumora
