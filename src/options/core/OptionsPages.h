#pragma once

#include <string_view>

namespace lumora {

// The options window's page names and its side list's entries.

inline constexpr std::string_view kPageSkins = "Skins";
inline constexpr std::string_view kPageAppear = "Appear";
inline constexpr std::string_view kPageAdv = "Adv";

// One side list entry: its caption and its index in the large image list.
struct TSideEntry {
    std::string_view caption;
    int icon;
};

// The side list's entries, top to bottom.
inline constexpr TSideEntry kSideEntries[] = {
    {"Skins", 1},
    {"Внешний вид", 3},
    {"Настройка", 2},
};

// The page that a side list entry's caption stands for; an unknown caption gives an empty view
// (no page changes).
std::string_view PageForSideEntry(std::string_view caption);

} // namespace lumora
