#include "SkinCatalogue.h"

#include "CaptionOrder.h"
#include "DirectoryReader.h"
#include "DirectorySearch.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>

namespace lumora {
namespace {

bool IsPictureName(std::string_view name) {
    const std::string_view extension = SkinPathExtension(name);
    return SameSkinPath(extension, ".bmp") || SameSkinPath(extension, ".gif");
}

bool IsDotEntry(std::string_view name) {
    return name == "." || name == "..";
}

// True when the entry of `folder` is a player skin: a subdirectory holding a file named
// numbers.bmp in any case. The exact name is tried first, as skins almost always use it, and
// answers for links and entries of unknown type too; other spellings need a listing of the
// subdirectory. `scratch` is reused between calls.
bool IsPlayerSkin(const DirectoryReader& folder, const DirectoryEntry& e, std::string& scratch) {
    if (e.type == ListedType::kFile || IsDotEntry(e.name))
        return false;
    scratch.assign(e.name);
    scratch += "/numbers.bmp";
    switch (folder.KindOf(scratch)) {
    case RelativeKind::kOther:
        return true;
    case RelativeKind::kParentNotDirectory:
        return false; // the entry is no directory
    case RelativeKind::kDirectory:
    case RelativeKind::kMissing:
        break;
    }
    DirectoryReader skin(folder, e.name);
    int matches = 0;
    while (const DirectoryEntry* f = skin.Next()) {
        if (!MatchesWildcard("numbers.bmp", f->name))
            continue;
        if (!skin.IsDirectory(*f))
            return true;
        if (++matches >= 64)
            break;
    }
    return false;
}

// The kind of an entry of the program's own skins directory, or ekNone when it is no skin.
TSkinEntryKind OwnEntryKind(const DirectoryReader& folder, const DirectoryEntry& e) {
    if (IsPictureName(e.name))
        return ekDigitPicture; // also a directory named like a picture, as it was always listed
    if (!IsDotEntry(e.name) && folder.IsDirectory(e))
        return ekDigitDirectory;
    return ekNone;
}

// Calls `found(directory, name, kind, folder)` for every skin in the player's skins directory
// (when not empty), then in each of the program's own skins folders, each in listing order;
// `folder` is the index of the own folder (0 for player skins).
template <class Found>
void ForEachSkin(std::string_view playerSkinsDir, const SkinFolders& ownSkinsDirs, Found&& found) {
    std::string scratch;
    if (!playerSkinsDir.empty()) {
        DirectoryReader folder{std::string(playerSkinsDir)};
        while (const DirectoryEntry* e = folder.Next())
            if (IsPlayerSkin(folder, *e, scratch))
                found(playerSkinsDir, e->name, ekPlayerSkin, 0);
    }
    for (std::size_t i = 0; i < ownSkinsDirs.size(); ++i) {
        const std::string& ownSkinsDir = ownSkinsDirs[i];
        if (ownSkinsDir.empty())
            continue;
        DirectoryReader folder{ownSkinsDir};
        while (const DirectoryEntry* e = folder.Next())
            if (const TSkinEntryKind kind = OwnEntryKind(folder, *e); kind != ekNone)
                found(std::string_view(ownSkinsDir), e->name, kind, static_cast<int>(i));
    }
}

// Tells whether a listed name in `directory` is the skin at `currentPath`, with or without a
// trailing "/", without building each entry's path: the directory part is compared once.
class CurrentSkinMatch {
public:
    CurrentSkinMatch(std::string_view directory, std::string_view currentPath) {
        const std::string prefix = JoinSkinPath(directory, "");
        if (!currentPath.empty() && currentPath.size() > prefix.size() &&
            SameSkinPath(currentPath.substr(0, prefix.size()), prefix)) {
            rest_ = currentPath.substr(prefix.size());
            possible_ = true;
        }
    }
    bool Matches(std::string_view name) const {
        if (!possible_)
            return false;
        if (rest_.size() == name.size() + 1 && rest_.back() == '/')
            return SameSkinPath(rest_.substr(0, name.size()), name);
        return SameSkinPath(rest_, name);
    }

private:
    std::string_view rest_;
    bool possible_ = false;
};

// Eight bytes of `key` from `from` on as a big-endian number (zeros after its end), so that
// most comparisons of keys are comparisons of numbers.
std::uint64_t KeyPart(std::string_view key, std::size_t from) {
    std::uint64_t part = 0;
    for (std::size_t i = from; i < from + 8; ++i)
        part = (part << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    return part;
}

// The positions 0 to keys.size() - 1 ordered by their keys in unsigned byte order, equal keys
// in position order. Keys hold no NUL bytes (file names cannot).
std::vector<std::uint32_t> SortedPositions(const std::vector<std::string_view>& keys) {
    struct Item {
        std::uint64_t head; // bytes 0 to 7
        std::uint64_t next; // bytes 8 to 15
        std::uint32_t position;
    };
    std::vector<Item> items(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        items[i] = {KeyPart(keys[i], 0), KeyPart(keys[i], 8), static_cast<std::uint32_t>(i)};
    std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        if (a.head != b.head)
            return a.head < b.head;
        if (a.next != b.next)
            return a.next < b.next;
        // Both keys share their first sixteen bytes, or are equal and shorter.
        const std::string_view ka = keys[a.position];
        const std::string_view kb = keys[b.position];
        if (ka.size() > 16 || kb.size() > 16) {
            const int c = ka.substr(std::min<std::size_t>(16, ka.size()))
                              .compare(kb.substr(std::min<std::size_t>(16, kb.size())));
            if (c != 0)
                return c < 0;
        }
        return a.position < b.position;
    });
    std::vector<std::uint32_t> order(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        order[i] = items[i].position;
    return order;
}

std::string WithDirectorySlash(std::string path) {
    if (SkinPathExtension(path).empty())
        path += '/';
    return path;
}

} // namespace

std::string JoinSkinPath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    return path;
}

std::string EntryPath(const TSkinEntry& entry, std::string_view playerSkinsDir,
                      const SkinFolders& ownSkinsDirs) {
    const auto folder = static_cast<std::size_t>(entry.folder);
    if (entry.kind == ekNone)
        return {};
    if (entry.kind == ekPlayerSkin)
        return WithDirectorySlash(JoinSkinPath(playerSkinsDir, entry.caption));
    // An entry of a folder that is not in the list has no path (never one under "/").
    if (entry.folder < 0 || folder >= ownSkinsDirs.size())
        return {};
    return WithDirectorySlash(JoinSkinPath(ownSkinsDirs[folder], entry.caption));
}

std::string EntryFolder(const TSkinEntry& entry, std::string_view playerSkinsDir,
                        const SkinFolders& ownSkinsDirs) {
    const auto folder = static_cast<std::size_t>(entry.folder);
    if (entry.kind == ekNone)
        return {};
    if (entry.kind == ekPlayerSkin)
        return std::string(playerSkinsDir);
    return entry.folder >= 0 && folder < ownSkinsDirs.size() ? ownSkinsDirs[folder] : std::string();
}

SkinScan ScanSkins(std::string_view playerSkinsDir, const SkinFolders& ownSkinsDirs,
                   std::string_view currentPath) {
    std::vector<TSkinEntry> listed{{"<none>", ekNone}};
    int selected = -1;
    const CurrentSkinMatch inPlayer(playerSkinsDir, currentPath);
    std::vector<CurrentSkinMatch> inOwn;
    for (const std::string& dir : ownSkinsDirs)
        inOwn.emplace_back(dir, currentPath);
    ForEachSkin(playerSkinsDir, ownSkinsDirs,
                [&](std::string_view, std::string_view name, TSkinEntryKind kind, int folder) {
                    const auto i = static_cast<std::size_t>(folder);
                    if ((kind == ekPlayerSkin ? inPlayer : inOwn[i]).Matches(name))
                        selected = static_cast<int>(listed.size());
                    listed.push_back({std::string(name), kind, folder});
                });

    // One key per caption, so that the sort compares bytes only.
    std::vector<std::string> captionKeys;
    captionKeys.reserve(listed.size());
    for (const TSkinEntry& e : listed)
        captionKeys.push_back(CaptionSortKey(e.caption));
    const std::vector<std::string_view> keys(captionKeys.begin(), captionKeys.end());
    const std::vector<std::uint32_t> order = SortedPositions(keys);
    SkinScan scan;
    scan.entries.reserve(listed.size());
    for (const std::uint32_t index : order) {
        if (static_cast<int>(index) == selected)
            scan.selected = static_cast<int>(scan.entries.size());
        scan.entries.push_back(std::move(listed[index]));
    }
    return scan;
}

void ScanSkins(TSkinsList& list, std::string_view playerSkinsDir, const SkinFolders& ownSkinsDirs,
               std::string_view currentPath) {
    const SkinScan scan = ScanSkins(playerSkinsDir, ownSkinsDirs, currentPath);
    list.ShowSkins(scan.entries, scan.selected);
}

std::vector<std::string> CollectSkinCandidates(std::string_view playerSkinsDir,
                                               const SkinFolders& ownSkinsDirs) {
    std::vector<std::string> candidates;
    ForEachSkin(playerSkinsDir, ownSkinsDirs,
                [&](std::string_view directory, std::string_view name, TSkinEntryKind, int) {
                    candidates.push_back(JoinSkinPath(directory, name));
                });
    return candidates;
}

RandomIndex SeededRandom(const PickSeed& seed) {
    const auto now = std::bit_cast<std::uint64_t>(seed.now);
    const auto low = [](std::uint64_t v) { return static_cast<std::uint32_t>(v); };
    const auto high = [](std::uint64_t v) { return static_cast<std::uint32_t>(v >> 32); };
    std::seed_seq sequence{low(now), high(now), low(seed.clockTicks), high(seed.clockTicks),
                           seed.deviceBits};
    auto engine = std::make_shared<std::mt19937>(sequence);
    return [engine](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(*engine);
    };
}

PickSeed FreshPickSeed(DateTime now) {
    PickSeed seed;
    seed.now = now;
    seed.clockTicks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    try {
        std::random_device device;
        seed.deviceBits = device();
    } catch (const std::exception&) {
        // No random device: the moment and the clock ticks still differ from pick to pick.
    }
    return seed;
}

RandomIndex FreshRandom(DateTime now) {
    return SeededRandom(FreshPickSeed(now));
}

std::string PickRandomSkin(std::string_view current, std::string_view playerSkinsDir,
                           const SkinFolders& ownSkinsDirs, const RandomIndex& draw) {
    std::vector<std::string> candidates = CollectSkinCandidates(playerSkinsDir, ownSkinsDirs);
    if (candidates.size() < 2)
        return {};
    std::vector<std::size_t> differing;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        candidates[i] = WithDirectorySlash(std::move(candidates[i]));
        if (!SameSkinPath(candidates[i], current))
            differing.push_back(i);
    }
    // Only possible when both directories are one and hold a single skin: keep it.
    if (differing.empty())
        return std::string(current);
    const std::size_t maxDraws = 64 * candidates.size();
    for (std::size_t n = 0; n < maxDraws; ++n) {
        const std::size_t i = draw(candidates.size()) % candidates.size();
        if (!SameSkinPath(candidates[i], current))
            return candidates[i];
    }
    return candidates[differing[draw(differing.size()) % differing.size()]];
}

} // namespace lumora
