#pragma once

#include "TextId.h"

#include <string_view>

namespace lumora {

// The options window's page names and its side list's entries.

inline constexpr std::string_view kPageSkins = "Skins";
inline constexpr std::string_view kPageAppear = "Appear";
inline constexpr std::string_view kPageAdv = "Adv";

// One side list entry: its caption, its index in the large image list and the page it shows.
// The captions and the page names cross over: "Настройка" (Settings) is the page "Appear".
struct TSideEntry {
    TextId caption;
    int icon;
    std::string_view page;
};

// The side list's entries, top to bottom.
inline constexpr TSideEntry kSideEntries[] = {
    {TextId::SideSkins, 1, kPageSkins},
    {TextId::SideAppearance, 3, kPageAdv},
    {TextId::SideSettings, 2, kPageAppear},
};

// The page that a side list entry's caption (in the language of the program's texts) stands
// for; an unknown caption gives an empty view (no page changes).
std::string_view PageForSideEntry(std::string_view caption);

} // namespace lumora
