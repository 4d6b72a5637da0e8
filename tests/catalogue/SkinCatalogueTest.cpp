/*
 * Exercises the skin catalogue. EntryPath, EntryIcon and the path helpers turn entries into paths
 * and icons. ScanSkins gathers entries from a player directory and a list of own folders, sorts
 * them and marks the current skin. CollectSkinCandidates and PickRandomSkin choose a different
 * skin using an injected RandomIndex. The SkinScanTest fixture builds one scratch tree that most
 * tests share, and the rest build their own ScratchDirectory, so no test depends on another's
 * files.
 */
#include "SkinCatalogue.h"
#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace lumora {
namespace {

using test::ScratchDirectory;

// Both folder spellings, with and without a trailing slash, must give the same path. Player skins
// and digit directories end in "/", pictures do not, the caption's case is kept, and ekNone gives
// an empty path.
TEST(SkinCatalogue, EntryPathsKeepCaseAndMarkDirectories) {
    struct Case {
        TSkinEntry entry;
        const char* path;
    };
    const Case cases[] = {
        {{"<none>", ekNone}, ""},
        {{"Metal", ekPlayerSkin}, "/home/me/Skins/Metal/"},
        {{"My.Skin", ekPlayerSkin}, "/home/me/Skins/My.Skin"},
        {{"big.gif", ekDigitPicture}, "/opt/clock/SKINS/big.gif"},
        {{"Digits.Gif", ekDigitPicture}, "/opt/clock/SKINS/Digits.Gif"},
        {{"Neon", ekDigitDirectory}, "/opt/clock/SKINS/Neon/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.caption);
        EXPECT_EQ(EntryPath(c.entry, "/home/me/Skins", SkinFolders{"/opt/clock/SKINS"}), c.path);
        EXPECT_EQ(EntryPath(c.entry, "/home/me/Skins/", SkinFolders{"/opt/clock/SKINS/"}), c.path);
    }
    EXPECT_EQ(EntryIcon(ekNone), 3);
    EXPECT_EQ(EntryIcon(ekPlayerSkin), 2);
    EXPECT_EQ(EntryIcon(ekDigitPicture), 3);
    EXPECT_EQ(EntryIcon(ekDigitDirectory), 4);
    // Only the last path component counts: the dot in "a.b" is in a directory, so "/a.b/c" has no
    // extension. ".GZ" keeps its case.
    EXPECT_EQ(SkinPathExtension("/a.b/c"), "");
    EXPECT_EQ(SkinPathExtension("/a/c.tar.GZ"), ".GZ");
    // Case is ignored, but a trailing slash is not.
    EXPECT_TRUE(SameSkinPath("/Home/Me/NEON/", "/home/me/neon/"));
    EXPECT_FALSE(SameSkinPath("/home/me/neon/", "/home/me/neon"));
}

class SkinScanTest : public testing::Test {
protected:
    // Accepted under player: Metal, Upper and My.Skin, each holding a numbers.bmp file in any
    // case. Not accepted: Empty (no numbers file), Fake (its numbers.bmp is a directory) and
    // loose.bmp (a plain file). Under own, .gif and .bmp names in any case count, and png, ico and
    // extensionless files do not.
    SkinScanTest() {
        dir.Write("player/Metal/numbers.bmp", "BM");
        dir.Write("player/Upper/NUMBERS.BMP", "BM");
        dir.Write("player/My.Skin/numbers.bmp", "BM");
        dir.Write("player/Empty/main.bmp", "BM");
        dir.MakeDir("player/Fake/numbers.bmp"); // a directory, not the file
        dir.Write("player/loose.bmp", "BM");
        dir.Write("own/big.gif", "GIF89a");
        dir.Write("own/Small.BMP", "BM");
        dir.MakeDir("own/digits.Gif"); // a directory named like a picture counts as a picture
        dir.MakeDir("own/Neon");
        dir.Write("own/Neon/0.bmp", "BM");
        dir.Write("own/pic.png", "png");
        dir.Write("own/readme", "text");
        dir.Write("own/clock.ico", "ico");
        player = dir / "player";
        own = dir / "own";
    }

    // Pairs each caption with its icon, so one vector comparison checks order and kind together.
    static std::vector<std::string> Captions(const SkinScan& scan) {
        std::vector<std::string> out;
        for (const TSkinEntry& e : scan.entries)
            out.push_back(e.caption + ":" + std::to_string(e.ImageIndex()));
        return out;
    }

    ScratchDirectory dir;
    std::string player, own;
};

TEST_F(SkinScanTest, ListsAcceptedEntriesOfBothDirectoriesInCaptionOrder) {
    const SkinScan scan = ScanSkins(player, SkinFolders{own}, "");
    // Letters without regard to case, whatever the locale.
    EXPECT_EQ(Captions(scan),
              (std::vector<std::string>{"<none>:3", "big.gif:3", "digits.Gif:3", "Metal:2",
                                        "My.Skin:2", "Neon:4", "Small.BMP:3", "Upper:2"}));
    EXPECT_EQ(scan.selected, -1);

    // No player directory, or missing directories: what remains.
    EXPECT_EQ(Captions(ScanSkins("", SkinFolders{own}, "")),
              (std::vector<std::string>{"<none>:3", "big.gif:3", "digits.Gif:3", "Neon:4",
                                        "Small.BMP:3"}));
    EXPECT_EQ(Captions(ScanSkins(dir / "missing", SkinFolders{dir / "gone"}, "")),
              std::vector<std::string>{"<none>:3"});
    // A directory text holding a NUL names no directory, not the part before the NUL.
    const std::string cut = own + std::string(1, '\0') + "/ignored";
    EXPECT_EQ(Captions(ScanSkins(cut, SkinFolders{cut}, "")), std::vector<std::string>{"<none>:3"});
    EXPECT_TRUE(CollectSkinCandidates(cut, SkinFolders{cut}).empty());
}

// A trailing slash is optional for directories and pictures alike ("big.gif/" still matches). A
// doubled slash or a prefix such as "Neo/" does not match.
TEST_F(SkinScanTest, MarksTheClocksSkinWhateverItsCaseAndTrailingSlash) {
    struct Case {
        std::string current;
        const char* selected; // caption, or "" for none
    };
    const Case cases[] = {
        {own + "/Neon/", "Neon"},
        {own + "/NEON/", "Neon"},
        {own + "/neon", "Neon"},
        {player + "/My.Skin", "My.Skin"},
        {player + "/My.Skin/", "My.Skin"},
        {own + "/big.gif", "big.gif"},
        {own + "/big.gif/", "big.gif"},
        {"", ""},
        {own + "/Neo/", ""},
        {own + "/Neon//", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        const SkinScan scan = ScanSkins(player, SkinFolders{own}, c.current);
        if (*c.selected == '\0') {
            EXPECT_EQ(scan.selected, -1);
        } else {
            ASSERT_GE(scan.selected, 0);
            EXPECT_EQ(scan.entries[static_cast<std::size_t>(scan.selected)].caption, c.selected);
        }
    }
}

// With one folder as both directories, Metal is listed as a player skin (icon 2) and then as a
// digit directory (icon 4). The current path matches both, and the later one is selected.
TEST_F(SkinScanTest, OneDirectoryForBothListsAPlayerSkinTwiceAndMarksTheLaterOne) {
    // Records what the list-filling overload of ScanSkins reports. selected starts at -2 so that a
    // missing call is not mistaken for "no selection" (-1), and batches checks that all entries
    // arrive in one call.
    struct Recorder : TSkinsList {
        void ShowSkins(const std::vector<TSkinEntry>& e, int s) override {
            entries = e;
            selected = s;
            ++batches;
        }
        std::vector<TSkinEntry> entries;
        int selected = -2;
        int batches = 0;
    } list;
    ScanSkins(list, player, SkinFolders{player}, player + "/Metal/");
    EXPECT_EQ(list.batches, 1);
    std::vector<int> metalIcons;
    for (const TSkinEntry& e : list.entries)
        if (e.caption == "Metal")
            metalIcons.push_back(e.ImageIndex());
    EXPECT_EQ(metalIcons, (std::vector<int>{2, 4}));
    ASSERT_GE(list.selected, 0);
    EXPECT_EQ(list.entries[static_cast<std::size_t>(list.selected)],
              (TSkinEntry{"Metal", ekDigitDirectory}));
    // Both Metal entries resolve to the same path, which is why a single current path matches two
    // entries.
    EXPECT_EQ(EntryPath({"Metal", ekPlayerSkin}, player, SkinFolders{player}),
              EntryPath({"Metal", ekDigitDirectory}, player, SkinFolders{player}));
}

TEST_F(SkinScanTest, LinksCountByWhatTheyLeadToAndAnyNumbersFileSpellingIsFound) {
    ScratchDirectory d;
    d.Write("skins/Real/numbers.bmp", "BM");
    d.MakeDir("skins/Both/numbers.bmp"); // a directory of that name, and the file in capitals
    d.Write("skins/Both/NUMBERS.BMP", "BM");
    d.MakeDir("skins/DirOnly/numbers.bmp");
    d.MakeDir("skins/DirOnly/Numbers.bmp");
    d.Write("skins/Target/numbers.bmp", "BM");
    d.Write("own/file", "x");
    d.MakeDir("own/Folder");
    namespace fs = std::filesystem;
    fs::create_directory_symlink(d / "skins/Target", d / "skins/Linked");
    fs::create_symlink(d / "skins/nowhere", d / "skins/Broken");
    fs::create_symlink(d / "skins/Real/numbers.bmp", d / "skins/FileLink");
    fs::create_directory_symlink(d / "skins/Target", d / "skins/Real/LinkedInside");
    fs::create_symlink(d / "skins/Target/numbers.bmp", d / "skins/ByLink");
    fs::create_directory(d / "skins/ByLinkDir");
    fs::create_symlink(d / "skins/Target/numbers.bmp", d / "skins/ByLinkDir/numbers.bmp");
    fs::create_directory_symlink(d / "own/Folder", d / "own/FolderLink");
    fs::create_symlink(d / "own/file", d / "own/FileLink");
    fs::create_symlink(d / "own/file", d / "own/linked.gif");

    EXPECT_EQ(
        Captions(ScanSkins(d / "skins", SkinFolders{d / "own"}, "")),
        (std::vector<std::string>{"<none>:3", "Both:2", "ByLinkDir:2", "Folder:4", "FolderLink:4",
                                  "Linked:2", "linked.gif:3", "Real:2", "Target:2"}));
    // The random pick takes the same entries.
    EXPECT_EQ(CollectSkinCandidates(d / "skins", SkinFolders{d / "own"}).size(), 8u);
}

// The order compares characters ignoring case, not numbers. "Digits 1a.gif" sorts after "Digits
// 100000000.gif" because '0' comes before 'a', and "Digit.gif" sorts before "Digits" because '.'
// comes before 's'.
TEST_F(SkinScanTest, CaptionsSortInCaptionOrderWithTiesInListingOrder) {
    ScratchDirectory d;
    // Captions that share their first eight bytes, are prefixes of each other, differ in case
    // only, or hold letters outside ASCII (an accented Latin letter sorts with its base letter).
    for (const char* name : {"Digits 10.bmp", "Digits 1.bmp", "Digits 1a.gif", "DigitsX.gif",
                             "Digits.gif", "Digit.gif", "Digits 1.bmpx.gif", "Z\xC3\xA4hler.bmp",
                             "Zz.bmp", "a.bmp", "Digits 10.bmp.gif", "A.bmp"})
        d.Write(std::string("own/") + name, "BM");
    for (const char* name :
         {"Digits 100000000 b.gif", "Digits 100000000.gif", "Digits 100000000 a.gif"})
        d.Write(std::string("own/") + name, "BM");
    // Own folder and player directory are the same here, so "Digits 1" is listed twice: player
    // skin (2) first, then digit directory (4).
    d.Write("own/Digits 1/numbers.bmp", "BM"); // also a player skin when both folders are one
    d.Write("own/Digits 100000000 skin/numbers.bmp", "BM");
    EXPECT_EQ(Captions(ScanSkins(d / "own", SkinFolders{d / "own"}, "")),
              (std::vector<std::string>{"<none>:3",
                                        "a.bmp:3",
                                        "A.bmp:3",
                                        "Digit.gif:3",
                                        "Digits 1:2",
                                        "Digits 1:4",
                                        "Digits 1.bmp:3",
                                        "Digits 1.bmpx.gif:3",
                                        "Digits 10.bmp:3",
                                        "Digits 10.bmp.gif:3",
                                        "Digits 100000000 a.gif:3",
                                        "Digits 100000000 b.gif:3",
                                        "Digits 100000000 skin:2",
                                        "Digits 100000000 skin:4",
                                        "Digits 100000000.gif:3",
                                        "Digits 1a.gif:3",
                                        "Digits.gif:3",
                                        "DigitsX.gif:3",
                                        "Z\xC3\xA4hler.bmp:3",
                                        "Zz.bmp:3"}));
}

// Draws from a script, then always 0; counts the draws.
struct ScriptedDraws {
    // Draws to return in order. Once they run out, every draw returns 0.
    std::vector<std::size_t> script;
    std::size_t calls = 0;
    RandomIndex Draw() {
        // The lambda captures this, so the ScriptedDraws must outlive the RandomIndex it returns.
        // The modulo keeps each draw below count: with count 2, a scripted 3 gives 1.
        return [this](std::size_t count) {
            const std::size_t i = calls < script.size() ? script[calls] : 0;
            ++calls;
            return i % count;
        };
    }
};

// The two candidates are A/ and b.bmp. With current a and first draw 0, the script {0, 0, 1} lands
// on the current skin twice and is redrawn until 1 gives b. With first draw 1, b is taken at once.
TEST_F(SkinScanTest, RandomPickNeverReturnsTheCurrentSkinOrTheBuiltInDigits) {
    ScratchDirectory two;
    two.MakeDir("own/A");
    two.Write("own/b.bmp", "BM");
    const std::string a = two / "own/A/";
    const std::string b = two / "own/b.bmp";
    for (const std::string& current : {a, b}) {
        for (std::size_t first : {0u, 1u}) {
            SCOPED_TRACE(current + " first draw " + std::to_string(first));
            ScriptedDraws draws{{first, first, 1 - first}};
            EXPECT_EQ(PickRandomSkin(current, "", SkinFolders{two / "own"}, draws.Draw()),
                      current == a ? b : a);
        }
    }
    // A current skin that is no candidate: the first draw is taken.
    const std::vector<std::string> listed = CollectSkinCandidates("", SkinFolders{two / "own"});
    ASSERT_EQ(listed.size(), 2u);
    ScriptedDraws once{{1}};
    // "gone" is no candidate, so the single scripted draw, 1, is used as it is.
    const std::string picked =
        PickRandomSkin(two / "own/gone/", "", SkinFolders{two / "own"}, once.Draw());
    EXPECT_EQ(once.calls, 1u);
    // A directory pick may end in "/" where the listed candidate does not, so both spellings are
    // accepted.
    EXPECT_TRUE(SameSkinPath(picked, listed[1]) || SameSkinPath(picked, listed[1] + "/"));
    // The comparison ignores case, as paths are compared everywhere.
    ScriptedDraws upper{{0, 1, 0, 1}};
    // Upper-casing the current path still matches A, so draw 0 is redrawn and draw 1 gives b.
    std::string shouted = a;
    for (char& c : shouted)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(PickRandomSkin(shouted, "", SkinFolders{two / "own"}, upper.Draw()), b);
}

// Fewer than two candidates, including a missing folder, return "" without a single draw.
TEST_F(SkinScanTest, RandomPickWithTooFewOrOnlyEqualCandidatesStopsAtOnce) {
    ScratchDirectory one;
    one.Write("own/only.gif", "GIF89a");
    ScriptedDraws draws;
    EXPECT_EQ(PickRandomSkin("", "", SkinFolders{one / "own"}, draws.Draw()), "");
    EXPECT_EQ(PickRandomSkin(one / "own/only.gif", "", SkinFolders{one / "own"}, draws.Draw()), "");
    EXPECT_EQ(PickRandomSkin("", "", SkinFolders{one / "missing"}, draws.Draw()), "");
    EXPECT_EQ(draws.calls, 0u);

    // The same folder as both directories, holding one player skin: two candidates, both the
    // current skin. The pick keeps it instead of drawing for ever.
    ScratchDirectory same;
    same.Write("skins/Solo/numbers.bmp", "BM");
    // Solo is a player skin and also a digit directory. Both candidates equal the current skin,
    // and it comes back unchanged with no draw.
    EXPECT_EQ(PickRandomSkin(same / "skins/Solo/", same / "skins", SkinFolders{same / "skins"},
                             draws.Draw()),
              same / "skins/Solo/");
    EXPECT_EQ(draws.calls, 0u);

    // A generator stuck on the current skin: the draws are bounded, and another skin is found.
    ScratchDirectory stuck;
    stuck.MakeDir("own/A");
    stuck.MakeDir("own/B");
    const std::vector<std::string> listed = CollectSkinCandidates("", SkinFolders{stuck / "own"});
    ASSERT_EQ(listed.size(), 2u);
    // An always-zero generator keeps hitting listed[0], the current skin. The test allows at most
    // 64 × 2 + 1 = 129 draws before listed[1] must come back.
    ScriptedDraws zeros;
    const std::string picked =
        PickRandomSkin(listed[0] + "/", "", SkinFolders{stuck / "own"}, zeros.Draw());
    EXPECT_EQ(picked, listed[1] + "/");
    EXPECT_LE(zeros.calls, 64u * 2 + 1);
}

// The program's own skins in several folders: the user's first, then installed ones. Each
// entry keeps its folder, so that its path and the current-skin mark follow it; of two skins of
// one name the user's comes first.
TEST(SkinCatalogueFolders, ListsEveryOwnFolderWithTheUsersSkinsFirst) {
    // The third field of an entry is its folder's index in the list. The missing folder still
    // takes index 1, so usr is 2 and local is 3. Of the two neon.gif entries, the user's (index 0)
    // comes first.
    ScratchDirectory d;
    d.Write("user/neon.gif", "GIF89a");
    d.Write("user/mine.bmp", "BM");
    d.Write("usr/neon.gif", "GIF89a");
    d.MakeDir("usr/nixie");
    d.Write("local/amber.bmp", "BM");
    const SkinFolders own{d / "user", d / "missing", d / "usr", d / "local"};

    const SkinScan scan = ScanSkins("", own, d / "usr/nixie/");
    const std::vector<TSkinEntry> expected{
        {"<none>", ekNone, 0},           {"amber.bmp", ekDigitPicture, 3},
        {"mine.bmp", ekDigitPicture, 0}, {"neon.gif", ekDigitPicture, 0},
        {"neon.gif", ekDigitPicture, 2}, {"nixie", ekDigitDirectory, 2}};
    EXPECT_EQ(scan.entries, expected);
    EXPECT_EQ(scan.selected, 5);
    // The match ignores case and uses the folder index, so "USR/NEON.GIF" selects entry 4, not the
    // user's entry 3.
    EXPECT_EQ(ScanSkins("", own, d / "USR/NEON.GIF").selected, 4);
    EXPECT_EQ(ScanSkins("", own, d / "user/neon.gif").selected, 3);

    EXPECT_EQ(EntryPath(expected[1], "", own), d / "local/amber.bmp");
    EXPECT_EQ(EntryPath(expected[3], "", own), d / "user/neon.gif");
    EXPECT_EQ(EntryPath(expected[4], "", own), d / "usr/neon.gif");
    EXPECT_EQ(EntryPath(expected[5], "", own), d / "usr/nixie/");
    // An entry of a folder the list does not have gives no path, never one under "/".
    EXPECT_EQ(EntryPath({"gone.gif", ekDigitPicture, 9}, "", own), "");
    EXPECT_EQ(EntryPath({"gone.gif", ekDigitPicture, -1}, "", own), "");
    // A player skin uses the player directory "/p", whatever its folder index.
    EXPECT_EQ(EntryPath({"Metal", ekPlayerSkin, 0}, "/p", own), "/p/Metal/");

    EXPECT_EQ(CollectSkinCandidates("", own).size(), 5u);
    // A pick can land in any folder.
    std::set<std::string> picked;
    // The draw returns i without using the count. Each of the five indexes lands on a different
    // candidate across the three folders that exist.
    for (std::size_t i = 0; i < 5; ++i)
        picked.insert(PickRandomSkin("", "", own, [i](std::size_t) { return i; }));
    EXPECT_EQ(picked,
              (std::set<std::string>{d / "local/amber.bmp", d / "user/mine.bmp",
                                     d / "user/neon.gif", d / "usr/neon.gif", d / "usr/nixie/"}));
}

} // namespace
} // namespace lumora
