/*
 * Converts between a filter set and change-notification mask bits through one table pairing each
 * item with its bit, so both directions agree. Bits not in the table are dropped going back.
 */
#include "TDirMonType.h"

#include "DirectoryWatcher.h"

namespace lumora {

namespace {

struct ItemBit {
    TDirMonValue item;
    std::uint32_t bit;
};

// An item without a row here is never put into a mask nor read back from one.
constexpr ItemBit kItemBits[] = {
    {dmcFileName, kNotifyChangeFileName},     {dmcDirName, kNotifyChangeDirName},
    {dmcAttributes, kNotifyChangeAttributes}, {dmcSize, kNotifyChangeSize},
    {dmcLastWrite, kNotifyChangeLastWrite},   {dmcSecurity, kNotifyChangeSecurity},
};

} // namespace

std::uint32_t DirMonMask(TDirMonType filter) {
    std::uint32_t mask = 0;
    for (const ItemBit& ib : kItemBits)
        if (filter.Contains(ib.item))
            mask |= ib.bit;
    return mask;
}

TDirMonType DirMonTypeFromMask(std::uint32_t mask) {
    TDirMonType filter;
    for (const ItemBit& ib : kItemBits)
        if (mask & ib.bit)
            filter.Include(ib.item);
    return filter;
}

} // namespace lumora
