#include "SkinListing.h"

#include "OptionsTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace lumora {
namespace {

using test::OptionsTempDir;

struct SkinListingTest : testing::Test {
    OptionsTempDir root;
    // Members are initialised in declaration order, so root exists before these directories are
    // made inside it.
    std::string player = root.Dir("player");
    std::string own = root.Dir("own");

    void SetUp() override {
        root.File("player/Metal/numbers.bmp");
        root.File("player/Upper/NUMBERS.BMP");
        root.File("player/My.Skin/numbers.bmp");
        root.File("player/Empty/main.bmp");  // no numbers.bmp: not a skin
        root.Dir("player/Fake/numbers.bmp"); // a directory of that name does not count
        root.File("player/loose.bmp");       // files in the player directory do not count
        root.File("own/big.gif");
        root.File("own/small.Bmp");
        root.File("own/photo.png");
        root.File("own/README");
        // Only the name decides a picture, so a directory called Digits.gif lists as a picture,
        // not as a digit directory.
        root.Dir("own/Digits.gif"); // a directory named like a picture is a picture
        root.Dir("own/Blue");
    }

    // Gathers the captions of one kind into a set, so the checks ignore the order of the entries.
    static std::set<std::string> Captions(const TSkinListing& l, TListedSkinKind kind) {
        std::set<std::string> out;
        for (const TListedSkin& e : l.entries) {
            if (e.kind == kind) {
                out.insert(e.caption);
            }
        }
        return out;
    }
};

TEST_F(SkinListingTest, ListsEachKindByItsRule) {
    const TSkinListing l = ListSkins(player, own, "");
    ASSERT_FALSE(l.entries.empty());
    EXPECT_EQ(l.entries.front().caption, "<none>");
    EXPECT_EQ(l.entries.front().icon, 3);
    EXPECT_EQ(Captions(l, lsPlayerSkin), (std::set<std::string>{"Metal", "Upper", "My.Skin"}));
    EXPECT_EQ(Captions(l, lsDigitPicture),
              (std::set<std::string>{"big.gif", "small.Bmp", "Digits.gif"}));
    EXPECT_EQ(Captions(l, lsDigitDirectory), (std::set<std::string>{"Blue"}));
    EXPECT_EQ(l.entries.size(), 8u);
    for (const TListedSkin& e : l.entries) {
        const int icon = e.kind == lsPlayerSkin ? 2 : e.kind == lsDigitDirectory ? 4 : 3;
        EXPECT_EQ(e.icon, icon) << e.caption;
    }
    EXPECT_EQ(l.selected, -1); // built-in digits select nothing, not even "<none>"
}

TEST_F(SkinListingTest, MissingOrEmptyDirectoriesContributeNothing) {
    EXPECT_EQ(ListSkins("", own, "").entries.size(), 5u);
    EXPECT_EQ(ListSkins(root / "nowhere", own, "").entries.size(), 5u);
    EXPECT_EQ(ListSkins(player, "", "").entries.size(), 4u);
    EXPECT_EQ(ListSkins("", "", "").entries.size(), 1u);
}

TEST_F(SkinListingTest, PathsFollowKindAndExtension) {
    struct Case {
        TListedSkinKind kind;
        std::string caption;
        std::string expected;
    };
    // A caption with a dot gets no trailing separator whatever its kind, so My.Skin and Digits.gif
    // end bare while Metal and Blue end with one.
    const Case cases[] = {
        {lsNone, "<none>", ""},
        {lsPlayerSkin, "Metal", player + "/Metal/"},
        {lsPlayerSkin, "My.Skin", player + "/My.Skin"},
        {lsDigitPicture, "big.gif", own + "/big.gif"},
        {lsDigitPicture, "Digits.gif", own + "/Digits.gif"},
        {lsDigitDirectory, "Blue", own + "/Blue/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(ListedSkinPath(c.kind, c.caption, player, own), c.expected);
    }
    // A directory given with its separator gets no second one.
    EXPECT_EQ(ListedSkinPath(lsDigitDirectory, "Blue", "", own + "/"), own + "/Blue/");
}

TEST_F(SkinListingTest, MarksTheClocksSkinIgnoringCaseAndTrailingSeparator) {
    // Matching ignores case and a trailing separator: BIG.GIF selects big.gif, and My.Skin matches
    // with or without its slash.
    const std::string paths[] = {
        player + "/Metal/", player + "/My.Skin", player + "/My.Skin/",
        own + "/BIG.GIF",   own + "/Blue/",
    };
    const std::string expected[] = {"Metal", "My.Skin", "My.Skin", "big.gif", "Blue"};
    for (std::size_t i = 0; i < std::size(paths); ++i) {
        SCOPED_TRACE(paths[i]);
        const TSkinListing l = ListSkins(player, own, paths[i]);
        ASSERT_GE(l.selected, 0);
        EXPECT_EQ(l.entries[l.selected].caption, expected[i]);
    }
    // A path naming no listed entry leaves selected at -1.
    EXPECT_EQ(ListSkins(player, own, own + "/gone.gif").selected, -1);
}

TEST_F(SkinListingTest, SameDirectoryTwiceListsASkinTwiceAndTheLaterMatchWins) {
    root.File("own/Twin/numbers.bmp");
    // Listing own twice shows Twin once as a player skin, since it holds numbers.bmp, and once as
    // a digit directory. The later digit-directory entry is the one selected.
    const TSkinListing l = ListSkins(own, own, own + "/Twin/");
    int twins = 0;
    for (const TListedSkin& e : l.entries) {
        twins += e.caption == "Twin" ? 1 : 0;
    }
    EXPECT_EQ(twins, 2);
    ASSERT_GE(l.selected, 0);
    EXPECT_EQ(l.entries[l.selected].kind, lsDigitDirectory);
}

TEST_F(SkinListingTest, EntriesPerDirectoryAreBounded) {
    for (int i = 0; i < 20; ++i) {
        root.File("own/d" + std::to_string(i) + ".gif");
    }
    EXPECT_LE(ListSkins("", own, "", 10).entries.size(), 11u);
}

} // namespace
} // namespace lumora
