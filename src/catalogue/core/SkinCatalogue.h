#pragma once

#include "DateTime.h"
#include "SkinPath.h"
#include "TSkinEntry.h"
#include "TSkinsList.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// The skin catalogue: which skins the clock can use, found in the player's skins directory
// (every subdirectory holding a numbers.bmp) and the program's own skins directory (every
// .BMP or .GIF file, and every other subdirectory). Skin paths keep the case of the names as
// found, use "/" between names, and a directory's path ends with "/" unless its last name
// holds a dot. Paths are compared without regard to letter case (SkinPath.h).

// `directory` with a "/" ensured at its end, followed by `name`.
std::string JoinSkinPath(std::string_view directory, std::string_view name);

// The program's own skins may lie in several folders: the one the user can write to first, then
// installed, read-only ones. The operations below list them one after another; an entry's
// `folder` tells which one holds it.
using SkinFolders = std::vector<std::string>;

// The skin path of `entry`: "" for "<none>"; else its folder (EntryFolder) joined with the
// caption, with "/" appended when the result has no extension; "" when the folder is unknown.
std::string EntryPath(const TSkinEntry& entry, std::string_view playerSkinsDir,
                      const SkinFolders& ownSkinsDirs);

// The folder that holds `entry`: `playerSkinsDir` for a player skin, its own skins folder for
// the others, "" for "<none>" and for a folder that is not in the list.
std::string EntryFolder(const TSkinEntry& entry, std::string_view playerSkinsDir,
                        const SkinFolders& ownSkinsDirs);

// The result of a scan: the entries in display order and the one that shows the clock's
// current skin (-1 for none).
struct SkinScan {
    std::vector<TSkinEntry> entries;
    int selected = -1;
};

// Lists the directories afresh. "<none>" comes first in the listing, then each accepted
// entry of the player's directory (skipped when `playerSkinsDir` is empty), then of each of
// `ownSkinsDirs`, all sorted by caption in the caption order of CaptionOrder.h (the same under
// every locale), equal captions in listing order. The entry whose path, with or without a trailing
// "/", equals `currentPath` is selected; of several such, the last one listed; "<none>" never.
// Missing or unreadable directories add nothing.
SkinScan ScanSkins(std::string_view playerSkinsDir, const SkinFolders& ownSkinsDirs,
                   std::string_view currentPath);
// The same scan, shown in `list`.
void ScanSkins(TSkinsList& list, std::string_view playerSkinsDir, const SkinFolders& ownSkinsDirs,
               std::string_view currentPath);

// The candidates of a random pick, in listing order: the player skins of `playerSkinsDir`
// (when not empty), then the pictures and directories of each of `ownSkinsDirs`, each as its
// directory joined with its name (no trailing "/" yet).
std::vector<std::string> CollectSkinCandidates(std::string_view playerSkinsDir,
                                               const SkinFolders& ownSkinsDirs);

// Draws an index below `count` (count > 0), uniformly.
using RandomIndex = std::function<std::size_t(std::size_t count)>;
// What seeds the generator of one pick: the moment of the pick (date and time), the wall clock
// at its full resolution and bits of the system's random device. Each pick starts afresh, so
// no state is carried from one pick to the next, and two picks at the same time of day on
// different days (or in different runs) draw differently.
struct PickSeed {
    DateTime now = 0;
    std::uint64_t clockTicks = 0;
    std::uint32_t deviceBits = 0;
};

// A generator seeded from every bit of `seed`.
RandomIndex SeededRandom(const PickSeed& seed);

// The seed of a pick at `now`, with the wall clock read afresh and bits from std::random_device
// (none when the device cannot be read).
PickSeed FreshPickSeed(DateTime now);

// SeededRandom of FreshPickSeed(now): the generator of a real pick.
RandomIndex FreshRandom(DateTime now);

// A skin chosen at random that differs from `current`: "" with fewer than two candidates;
// otherwise candidates (in their skin path form, "/" added when there is no extension) drawn
// with `draw` until one differs from `current`. The draws are bounded: when every candidate
// equals `current`, `current` is returned; after many draws that all hit `current`, one of the
// differing candidates is drawn directly.
std::string PickRandomSkin(std::string_view current, std::string_view playerSkinsDir,
                           const SkinFolders& ownSkinsDirs, const RandomIndex& draw);

} // namespace lumora
