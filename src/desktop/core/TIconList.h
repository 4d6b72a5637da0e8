#pragma once

#include "TIcon.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace lumora {

// "Icons" streams larger than this, or with more entries than kMaxIconListEntries, are refused.
inline constexpr std::size_t kMaxIconListBytes = 1u << 20;
inline constexpr std::int32_t kMaxIconListEntries = 1024;

// An ordered list of icon slots (each holds an owned icon or nothing), such as the frames of an
// animation. Every change raises OnChange once, or once at the end of a batch; editing an icon
// of the list in place raises it too. Index errors throw std::out_of_range("List index out of
// bounds") and leave the list unchanged. The list is neither copied nor moved (its icons report
// to it); use Assign.
class TIconList {
public:
    TIconList() = default;
    TIconList(const TIconList&) = delete;
    TIconList& operator=(const TIconList&) = delete;
    ~TIconList();

    // Number of slots.
    int Count() const { return static_cast<int>(items_.size()); }
    // The icon in slot `index` (0 to Count() - 1), or nullptr when the slot holds nothing.
    TIcon* Item(int index) const;
    // Puts a copy of `icon` into slot `index` (0 to Count(); Count() appends a slot).
    void SetItem(int index, const TIcon& icon);
    // Appends a copy of `icon` (an empty icon for nullptr); returns its index.
    int Add(const TIcon* icon);
    // Inserts a copy of `icon` (an empty icon for nullptr) at `index` (0 to Count()).
    void Insert(int index, const TIcon* icon);
    // Removes slot `index` and frees its icon.
    void Delete(int index);
    // Removes every slot, as one change.
    void Clear();
    // Swaps two slots.
    void Exchange(int index1, int index2);
    // Moves slot `curIndex` to `newIndex`.
    void Move(int curIndex, int newIndex);
    // The index of that very icon object in the list, or -1.
    int IndexOf(const TIcon* icon) const;

    // Makes the list a copy of `source` (nullptr clears it), as one change.
    void Assign(const TIconList* source);
    // Makes the list hold exactly one copy of `icon`, as one change.
    void Assign(const TIcon& icon);

    // Defers change notices until the matching EndBatch, which then raises one.
    void BeginBatch() { ++batch_; }
    void EndBatch();

    // The function that runs after every change; none by default.
    void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    // Whether the list is worth storing (it holds at least one slot).
    bool HasData() const { return !items_.empty(); }
    // The "Icons" stream: a 32-bit little-endian count, then per slot a 32-bit little-endian
    // size and that many bytes of icon file (size 0 for a slot with nothing or an empty icon).
    std::vector<std::uint8_t> WriteData() const;
    // Replaces the list with the slots of an "Icons" stream, as one change (a size of 0 or less
    // gives a slot with nothing). On a malformed stream (truncated, trailing bytes, a bad icon,
    // beyond kMaxIconListBytes or kMaxIconListEntries) returns the error text and leaves the
    // list unchanged.
    std::string ReadData(std::span<const std::uint8_t> bytes);

private:
    void NotifyChange();
    std::unique_ptr<TIcon> NewIcon();
    void CheckIndex(int index, int limit) const;

    std::vector<std::unique_ptr<TIcon>> items_;
    int batch_ = 0;
    std::function<void()> onChange_;
};

} // namespace lumora
