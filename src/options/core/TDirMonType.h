#pragma once

#include <cstdint>
#include <initializer_list>

namespace lumora {

// The kinds of change a directory monitor can watch for.
enum TDirMonValue {
    dmcFileName,
    dmcDirName,
    dmcAttributes,
    dmcSize,
    dmcLastWrite,
    dmcSecurity,
};

// A set of TDirMonValue items: the filter of a directory monitor.
class TDirMonType {
public:
    constexpr TDirMonType() = default;
    constexpr TDirMonType(std::initializer_list<TDirMonValue> items) {
        for (TDirMonValue item : items)
            Include(item);
    }

    constexpr bool Contains(TDirMonValue item) const { return (bits_ >> item) & 1u; }
    constexpr void Include(TDirMonValue item) { bits_ |= 1u << item; }
    constexpr void Exclude(TDirMonValue item) { bits_ &= ~(1u << item); }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr bool operator==(const TDirMonType&) const = default;

private:
    std::uint32_t bits_ = 0;
};

// The change-notification mask of a filter: the first five items keep their bit positions
// (0x1 to 0x10), dmcSecurity gives 0x100.
std::uint32_t DirMonMask(TDirMonType filter);

// The filter of a change-notification mask: bits 0 to 4 give the first five items, bit 8 gives
// dmcSecurity; every other bit is ignored.
TDirMonType DirMonTypeFromMask(std::uint32_t mask);

} // namespace lumora
