/*
 * Owns the slots of an icon list and hooks each owned icon's listener to NotifyChange, so editing
 * an icon counts as a list change. A batch counter defers notices. The Batch guard wraps
 * operations made of several steps, so nested calls such as Delete inside Clear produce one notice
 * when the counter returns to zero. WriteData and ReadData convert to and from the length-prefixed
 * "Icons" stream. ReadData decodes into a separate vector before it touches the list.
 */
#include "TIconList.h"

#include "LittleEndian.h"

#include <stdexcept>
#include <utility>

namespace lumora {
namespace {

// Writes the low byte first: 258 becomes 02 01 00 00.
void WriteS32(std::vector<std::uint8_t>& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(u >> shift));
    }
}

// Runs BeginBatch now and EndBatch when the scope ends, also on an exception.
class Batch {
public:
    explicit Batch(TIconList& list) : list_(list) { list_.BeginBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    ~Batch() { list_.EndBatch(); }

private:
    TIconList& list_;
};

} // namespace

TIconList::~TIconList() {
    // Clears the list's listener and unhooks every icon first, so nothing calls back into the list
    // while items_ is being destroyed.
    onChange_ = nullptr;
    for (auto& icon : items_) {
        if (icon) {
            icon->SetOnChange(nullptr);
        }
    }
}

TIcon* TIconList::Item(int index) const {
    // The limit is Count() - 1, so only existing slots pass, and an empty list throws for every
    // index.
    CheckIndex(index, Count() - 1);
    return items_[static_cast<std::size_t>(index)].get();
}

void TIconList::SetItem(int index, const TIcon& icon) {
    // The limit here is Count(), which allows one index past the end; that index appends a new
    // slot.
    CheckIndex(index, Count());
    // The batch merges the icon's own notice from Assign with the NotifyChange below into a single
    // notice.
    Batch batch(*this);
    if (index == Count()) {
        items_.push_back(NewIcon());
    }
    auto& slot = items_[static_cast<std::size_t>(index)];
    // Slots read from a stream entry of size 0 hold nullptr, so an icon is created before anything
    // is assigned to it.
    if (!slot) {
        slot = NewIcon();
    }
    slot->Assign(icon);
    NotifyChange();
}

int TIconList::Add(const TIcon* icon) {
    const int index = Count();
    Insert(index, icon);
    return index;
}

void TIconList::Insert(int index, const TIcon* icon) {
    CheckIndex(index, Count());
    // The copy constructor leaves the copy without a listener; the list's own listener is attached
    // after insertion.
    std::unique_ptr<TIcon> copy = icon ? std::make_unique<TIcon>(*icon) : std::make_unique<TIcon>();
    TIcon* raw = copy.get();
    items_.insert(items_.begin() + index, std::move(copy));
    // raw stays valid after the move into items_, because the unique_ptr still owns the same
    // object.
    raw->SetOnChange([this] { NotifyChange(); });
    NotifyChange();
}

void TIconList::Delete(int index) {
    CheckIndex(index, Count() - 1);
    auto it = items_.begin() + index;
    // The icon is unhooked before erase destroys it.
    if (*it) {
        (*it)->SetOnChange(nullptr);
    }
    items_.erase(it);
    NotifyChange();
}

void TIconList::Clear() {
    Batch batch(*this);
    // Deletes from the back, so the remaining indexes stay valid. The batch turns the notice from
    // each Delete into one notice at the end.
    for (int i = Count() - 1; i >= 0; --i) {
        Delete(i);
    }
}

void TIconList::Exchange(int index1, int index2) {
    CheckIndex(index1, Count() - 1);
    CheckIndex(index2, Count() - 1);
    std::swap(items_[static_cast<std::size_t>(index1)], items_[static_cast<std::size_t>(index2)]);
    NotifyChange();
}

void TIconList::Move(int curIndex, int newIndex) {
    CheckIndex(curIndex, Count() - 1);
    CheckIndex(newIndex, Count() - 1);
    // Erases first and then inserts into the shorter vector. For example, moving 0 to 2 in [A,B,C]
    // gives [B,C,A].
    std::unique_ptr<TIcon> icon = std::move(items_[static_cast<std::size_t>(curIndex)]);
    items_.erase(items_.begin() + curIndex);
    items_.insert(items_.begin() + newIndex, std::move(icon));
    NotifyChange();
}

int TIconList::IndexOf(const TIcon* icon) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // A null argument never matches, not even a slot that holds nothing, so the result is -1.
        if (icon && items_[i].get() == icon) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TIconList::Assign(const TIconList* source) {
    // Without this check, assigning the list to itself would clear it before copying from it.
    if (source == this) {
        return;
    }
    Batch batch(*this);
    Clear();
    if (source) {
        for (const auto& icon : source->items_) {
            Add(icon.get());
        }
    }
}

void TIconList::Assign(const TIcon& icon) {
    Batch batch(*this);
    // The icon may be one of ours; copy it before the list lets go of it.
    const TIcon copy(icon);
    Clear();
    Add(&copy);
}

void TIconList::EndBatch() {
    // The batch_ > 0 test makes an unmatched EndBatch do nothing instead of letting the counter go
    // negative.
    if (batch_ > 0 && --batch_ == 0) {
        NotifyChange();
    }
}

void TIconList::NotifyChange() {
    if (batch_ == 0 && onChange_) {
        onChange_();
    }
}

std::unique_ptr<TIcon> TIconList::NewIcon() {
    auto icon = std::make_unique<TIcon>();
    icon->SetOnChange([this] { NotifyChange(); });
    return icon;
}

void TIconList::CheckIndex(int index, int limit) const {
    if (index < 0 || index > limit) {
        // Thrown before any change, which keeps the list intact on a bad index.
        throw std::out_of_range("List index out of bounds");
    }
}

std::vector<std::uint8_t> TIconList::WriteData() const {
    std::vector<std::uint8_t> out;
    // The count includes every slot; empty slots are written as size 0.
    WriteS32(out, Count());
    for (const auto& icon : items_) {
        if (!icon || icon->Empty()) {
            WriteS32(out, 0);
            continue;
        }
        const std::vector<std::uint8_t>& bytes = icon->SaveToBytes();
        WriteS32(out, static_cast<std::int32_t>(bytes.size()));
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

std::string TIconList::ReadData(std::span<const std::uint8_t> bytes) {
    // Size limits are checked before anything is read.
    if (bytes.size() > kMaxIconListBytes) {
        return "icon list too large";
    }
    if (bytes.size() < 4) {
        return "icon list truncated";
    }
    const std::int32_t count = ReadI32(bytes, 0);
    // Every entry needs at least its 4-byte size field, so 12 bytes allow at most (12 - 4) / 4 = 2
    // entries. This check also bounds the reserve below.
    if (count < 0 || count > kMaxIconListEntries ||
        static_cast<std::size_t>(count) > (bytes.size() - 4) / 4) {
        return "bad icon count";
    }
    // Read everything first, so that a bad stream leaves the list as it was.
    std::vector<std::unique_ptr<TIcon>> slots;
    slots.reserve(static_cast<std::size_t>(count));
    std::size_t at = 4;
    for (std::int32_t i = 0; i < count; ++i) {
        if (bytes.size() - at < 4) {
            return "icon list truncated";
        }
        const std::int32_t size = ReadI32(bytes, at);
        at += 4;
        // Negative sizes are treated like 0 and give a slot that holds nothing.
        if (size <= 0) {
            slots.push_back(nullptr);
            continue;
        }
        // Compares against the bytes still remaining, so at + size cannot run past the end.
        if (static_cast<std::size_t>(size) > bytes.size() - at) {
            return "icon list truncated";
        }
        auto icon = std::make_unique<TIcon>();
        std::string error = icon->LoadFromBytes(bytes.subspan(at, static_cast<std::size_t>(size)));
        if (!error.empty()) {
            return "icon " + std::to_string(i) + ": " + error;
        }
        at += static_cast<std::size_t>(size);
        slots.push_back(std::move(icon));
    }
    if (at != bytes.size()) {
        return "trailing bytes after the icon list";
    }
    // Clear and each append happen inside one batch. The icons were created outside the list, so
    // they are hooked up here.
    Batch batch(*this);
    Clear();
    for (auto& icon : slots) {
        if (icon) {
            icon->SetOnChange([this] { NotifyChange(); });
        }
        items_.push_back(std::move(icon));
        NotifyChange();
    }
    return {};
}

} // namespace lumora
