#include "SkinCatalogue.h"

#include "CaptionOrder.h"
#include "DirectorySearch.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace lumora {
namespace {

// A directory holds at most this many entries for the catalogue; the rest are not looked at.
constexpr std::size_t kMaxListedEntries = 1'000'000;

bool IsPictureName(std::string_view name) {
    const std::string_view extension = SkinPathExtension(name);
    return SameSkinPath(extension, ".bmp") || SameSkinPath(extension, ".gif");
}

bool IsDotEntry(std::string_view name) {
    return name == "." || name == "..";
}

// A directory opened for one pass over its entries. Entries come with the type the listing
// gives, so that only entries of unknown type and symbolic links need a stat.
class OpenDirectory {
public:
    // Not open when `path` is empty, holds a NUL (which would cut it short) or cannot be read.
    explicit OpenDirectory(const std::string& path)
        : dir_(path.empty() || path.find('\0') != std::string::npos ? nullptr
                                                                    : opendir(path.c_str())) {}
    // The subdirectory `name` of the open directory `parent`; not open when it cannot be read.
    OpenDirectory(int parent, const char* name) : dir_(nullptr) {
        const int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0 && (dir_ = fdopendir(fd)) == nullptr)
            close(fd);
    }
    ~OpenDirectory() {
        if (dir_ != nullptr)
            closedir(dir_);
    }
    OpenDirectory(const OpenDirectory&) = delete;
    OpenDirectory& operator=(const OpenDirectory&) = delete;

    int Fd() const { return dir_ != nullptr ? dirfd(dir_) : -1; }
    // The next entry, or nullptr at the end, after kMaxListedEntries or when not open.
    const dirent* Next() {
        if (dir_ == nullptr || listed_ >= kMaxListedEntries)
            return nullptr;
        ++listed_;
        return readdir(dir_);
    }
    // True when the entry is a directory or a symbolic link to one.
    bool IsDirectory(const dirent& e) const {
        if (e.d_type != DT_UNKNOWN && e.d_type != DT_LNK)
            return e.d_type == DT_DIR;
        struct stat st {};
        return fstatat(Fd(), e.d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
    }

private:
    DIR* dir_;
    std::size_t listed_ = 0;
};

// True when the entry of `folder` is a player skin: a subdirectory holding a file named
// numbers.bmp in any case. The exact name is tried first, as skins almost always use it, and
// answers for links and entries of unknown type too; other spellings need a listing of the
// subdirectory. `scratch` is reused between calls.
bool IsPlayerSkin(const OpenDirectory& folder, const dirent& e, std::string& scratch) {
    if ((e.d_type != DT_DIR && e.d_type != DT_UNKNOWN && e.d_type != DT_LNK) ||
        IsDotEntry(e.d_name))
        return false;
    scratch.assign(e.d_name);
    scratch += "/numbers.bmp";
    struct stat st {};
    if (fstatat(folder.Fd(), scratch.c_str(), &st, 0) == 0) {
        if (!S_ISDIR(st.st_mode))
            return true;
    } else if (errno == ENOTDIR) {
        return false; // the entry is no directory
    }
    OpenDirectory skin(folder.Fd(), e.d_name);
    int matches = 0;
    while (const dirent* f = skin.Next()) {
        if (!MatchesWildcard("numbers.bmp", f->d_name))
            continue;
        if (!skin.IsDirectory(*f))
            return true;
        if (++matches >= 64)
            break;
    }
    return false;
}

// The kind of an entry of the program's own skins directory, or ekNone when it is no skin.
TSkinEntryKind OwnEntryKind(const OpenDirectory& folder, const dirent& e) {
    if (IsPictureName(e.d_name))
        return ekDigitPicture; // also a directory named like a picture, as it was always listed
    if (!IsDotEntry(e.d_name) && folder.IsDirectory(e))
        return ekDigitDirectory;
    return ekNone;
}

// Calls `found(directory, name, kind)` for every skin in the player's skins directory (when
// not empty), then in the program's own skins directory, each in listing order.
template <class Found>
void ForEachSkin(std::string_view playerSkinsDir, std::string_view ownSkinsDir, Found&& found) {
    std::string scratch;
    if (!playerSkinsDir.empty()) {
        OpenDirectory folder{std::string(playerSkinsDir)};
        while (const dirent* e = folder.Next())
            if (IsPlayerSkin(folder, *e, scratch))
                found(playerSkinsDir, std::string_view(e->d_name), ekPlayerSkin);
    }
    if (!ownSkinsDir.empty()) {
        OpenDirectory folder{std::string(ownSkinsDir)};
        while (const dirent* e = folder.Next())
            if (const TSkinEntryKind kind = OwnEntryKind(folder, *e); kind != ekNone)
                found(ownSkinsDir, std::string_view(e->d_name), kind);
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
                      std::string_view ownSkinsDir) {
    if (entry.kind == ekNone)
        return {};
    const std::string_view directory = entry.kind == ekPlayerSkin ? playerSkinsDir : ownSkinsDir;
    return WithDirectorySlash(JoinSkinPath(directory, entry.caption));
}

SkinScan ScanSkins(std::string_view playerSkinsDir, std::string_view ownSkinsDir,
                   std::string_view currentPath) {
    std::vector<TSkinEntry> listed{{"<none>", ekNone}};
    int selected = -1;
    const CurrentSkinMatch inPlayer(playerSkinsDir, currentPath);
    const CurrentSkinMatch inOwn(ownSkinsDir, currentPath);
    ForEachSkin(playerSkinsDir, ownSkinsDir,
                [&](std::string_view, std::string_view name, TSkinEntryKind kind) {
                    if ((kind == ekPlayerSkin ? inPlayer : inOwn).Matches(name))
                        selected = static_cast<int>(listed.size());
                    listed.push_back({std::string(name), kind});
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

void ScanSkins(TSkinsList& list, std::string_view playerSkinsDir, std::string_view ownSkinsDir,
               std::string_view currentPath) {
    const SkinScan scan = ScanSkins(playerSkinsDir, ownSkinsDir, currentPath);
    list.ShowSkins(scan.entries, scan.selected);
}

std::vector<std::string> CollectSkinCandidates(std::string_view playerSkinsDir,
                                               std::string_view ownSkinsDir) {
    std::vector<std::string> candidates;
    ForEachSkin(playerSkinsDir, ownSkinsDir,
                [&](std::string_view directory, std::string_view name, TSkinEntryKind) {
                    candidates.push_back(JoinSkinPath(directory, name));
                });
    return candidates;
}

RandomIndex TimeSeededRandom(DateTime now) {
    const DateTimeParts t = DecodeDateTime(now);
    std::seed_seq seed{t.hour, t.minute, t.second, t.millisecond};
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(*engine);
    };
}

std::string PickRandomSkin(std::string_view current, std::string_view playerSkinsDir,
                           std::string_view ownSkinsDir, const RandomIndex& draw) {
    std::vector<std::string> candidates = CollectSkinCandidates(playerSkinsDir, ownSkinsDir);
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
