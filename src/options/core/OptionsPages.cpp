/*
 * Maps a side list caption to its page by comparing each entry's text in list order.
 */
#include "OptionsPages.h"

#include "Texts.h"

namespace lumora {

std::string_view PageForSideEntry(std::string_view caption) {
    for (const TSideEntry& entry : kSideEntries) {
        if (Text(entry.caption) == caption)
            return entry.page;
    }
    return {};
}

} // namespace lumora
