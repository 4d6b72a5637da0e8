#include "SkinCatalogue.h"

#include "DirectorySearch.h"

#include <algorithm>
#include <fcntl.h>
#include <locale>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace lumora {
namespace {

bool IsPictureName(std::string_view name) {
    return HasExtension(name, ".bmp") || HasExtension(name, ".gif");
}

bool IsDotEntry(std::string_view name) {
    return name == "." || name == "..";
}

// The player's skins directory, opened once per scan so that each skin's numbers.bmp is
// looked up relative to it (a large directory's scan is mostly these look-ups).
class PlayerSkinsFolder {
public:
    // When open fails, fd_ is -1, and every look-up falls back to listing the subdirectory.
    explicit PlayerSkinsFolder(const std::string& path)
        : path_(path), fd_(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~PlayerSkinsFolder() {
        if (fd_ >= 0)
            close(fd_);
    }
    PlayerSkinsFolder(const PlayerSkinsFolder&) = delete;
    PlayerSkinsFolder& operator=(const PlayerSkinsFolder&) = delete;

    // A player skin is a subdirectory holding a file named numbers.bmp in any case. The exact
    // name is tried first, as skins almost always use it; other spellings need a listing.
    bool IsPlayerSkin(const DirEntry& e) const {
        if (!e.isDirectory || IsDotEntry(e.name))
            return false;
        struct stat st {};
        const std::string exact = e.name + "/numbers.bmp";
        // The lookup is relative to the open directory and follows symlinks, and a directory named
        // numbers.bmp does not count.
        if (fd_ >= 0 && fstatat(fd_, exact.c_str(), &st, 0) == 0 && !S_ISDIR(st.st_mode))
            return true;
        // Any non-directory entry that this listing returns counts as the skin's numbers file.
        for (const DirEntry& f : ListDirectory(JoinSkinPath(path_, e.name), "numbers.bmp", 64))
            if (!f.isDirectory)
                return true;
        return false;
    }

private:
    std::string path_;
    int fd_;
};

// The kind of an entry of the program's own skins directory, or ekNone when it is no skin.
TSkinEntryKind OwnEntryKind(const DirEntry& e) {
    // The picture test runs before the directory test, so a picture-named directory is
    // ekDigitPicture.
    if (IsPictureName(e.name))
        return ekDigitPicture; // also a directory named like a picture, as it was always listed
    if (e.isDirectory && !IsDotEntry(e.name))
        return ekDigitDirectory;
    return ekNone;
}

// The user's collation for captions; the "C" locale's byte order when it cannot be loaded.
const std::collate<char>& CaptionCollation() {
    // Built once on first use; std::locale("") throws when the environment names an unknown
    // locale.
    static const std::locale locale = [] {
        try {
            return std::locale("");
        } catch (const std::exception&) {
            return std::locale::classic();
        }
    }();
    return std::use_facet<std::collate<char>>(locale);
}

std::string WithDirectorySlash(std::string path) {
    // A path for which SkinPathExtension finds no extension gets a trailing slash, in the form
    // that paths are compared and opened in.
    if (SkinPathExtension(path).empty())
        path += '/';
    return path;
}

} // namespace

// Adds a separator only when one is missing: "a" and "b" give "a/b", "a/" and "b" give "a/b", and
// "" and "b" give "/b".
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
    auto add = [&](std::string_view directory, const DirEntry& e, TSkinEntryKind kind) {
        const std::string base = JoinSkinPath(directory, e.name);
        // A match is tried with and without a trailing slash; if several entries match, the last
        // one added wins.
        if (!currentPath.empty() &&
            (SameSkinPath(base + "/", currentPath) || SameSkinPath(base, currentPath)))
            selected = static_cast<int>(listed.size());
        listed.push_back({e.name, kind});
    };
    // Player skins are added before own skins, which decides the order of captions whose keys are
    // equal.
    if (!playerSkinsDir.empty()) {
        const std::string dir(playerSkinsDir);
        const PlayerSkinsFolder folder(dir);
        for (const DirEntry& e : ListDirectory(dir, "*"))
            if (folder.IsPlayerSkin(e))
                add(playerSkinsDir, e, ekPlayerSkin);
    }
    if (!ownSkinsDir.empty()) {
        for (const DirEntry& e : ListDirectory(std::string(ownSkinsDir), "*")) {
            const TSkinEntryKind kind = OwnEntryKind(e);
            if (kind != ekNone)
                add(ownSkinsDir, e, kind);
        }
    }

    // Sort by collation keys, made once per caption rather than once per comparison.
    const std::collate<char>& collate = CaptionCollation();
    // Each pair holds a caption's transformed key and its index in listed.
    std::vector<std::pair<std::string, int>> keys;
    keys.reserve(listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const std::string& c = listed[i].caption;
        keys.emplace_back(collate.transform(c.data(), c.data() + c.size()), static_cast<int>(i));
    }
    // A stable sort keeps captions with equal keys in the order they were listed.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    SkinScan scan;
    scan.entries.reserve(listed.size());
    for (const auto& [key, index] : keys) {
        // The match found before sorting is moved to its sorted position here.
        if (index == selected)
            scan.selected = static_cast<int>(scan.entries.size());
        scan.entries.push_back(std::move(listed[static_cast<std::size_t>(index)]));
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
    // Paths come back unsorted and without a trailing slash, player skins first.
    std::vector<std::string> candidates;
    if (!playerSkinsDir.empty()) {
        const std::string dir(playerSkinsDir);
        const PlayerSkinsFolder folder(dir);
        for (const DirEntry& e : ListDirectory(dir, "*"))
            if (folder.IsPlayerSkin(e))
                candidates.push_back(JoinSkinPath(playerSkinsDir, e.name));
    }
    if (!ownSkinsDir.empty())
        for (const DirEntry& e : ListDirectory(std::string(ownSkinsDir), "*"))
            if (OwnEntryKind(e) != ekNone)
                candidates.push_back(JoinSkinPath(ownSkinsDir, e.name));
    return candidates;
}

RandomIndex TimeSeededRandom(DateTime now) {
    const DateTimeParts t = DecodeDateTime(now);
    // Only the time of day seeds the engine, so the same clock reading gives the same sequence.
    std::seed_seq seed{t.hour, t.minute, t.second, t.millisecond};
    // The engine is shared, so copies of the returned function draw from one sequence; callers in
    // this file always pass a count of at least 1.
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(*engine);
    };
}

std::string PickRandomSkin(std::string_view current, std::string_view playerSkinsDir,
                           std::string_view ownSkinsDir, const RandomIndex& draw) {
    std::vector<std::string> candidates = CollectSkinCandidates(playerSkinsDir, ownSkinsDir);
    // With fewer than two skins the result is an empty string.
    if (candidates.size() < 2)
        return {};
    std::vector<std::size_t> differing;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // Adding the slash puts each candidate in the form WithDirectorySlash gives before
        // comparing it with the current skin.
        candidates[i] = WithDirectorySlash(std::move(candidates[i]));
        if (!SameSkinPath(candidates[i], current))
            differing.push_back(i);
    }
    // Only possible when both directories are one and hold a single skin: keep it.
    if (differing.empty())
        return std::string(current);
    // At most 64 draws per candidate are made, for example 192 for three candidates, after which
    // the last step draws only among the differing skins, so the result always differs from the
    // current one.
    const std::size_t maxDraws = 64 * candidates.size();
    for (std::size_t n = 0; n < maxDraws; ++n) {
        // The modulo keeps an out-of-range draw inside the list.
        const std::size_t i = draw(candidates.size()) % candidates.size();
        if (!SameSkinPath(candidates[i], current))
            return candidates[i];
    }
    return candidates[differing[draw(differing.size()) % differing.size()]];
}

} // namespace lumora
