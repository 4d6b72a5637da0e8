/*
 * Tests MatchesWildcard and the ListDirectory and FindFirstMatch searches that filter a folder
 * with it. The matcher cases follow Windows wildcard rules, with ASCII letters matching regardless
 * of case. Each fixture test works in a fresh folder made by mkdtemp and removed in TearDown.
 * Expected listings are built from the raw readdir order filtered by MatchesWildcard itself, so
 * they do not depend on how a given file system orders entries.
 */
#include "DirectorySearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>

namespace lumora {
namespace {

namespace fs = std::filesystem;

TEST(MatchesWildcard, FollowsTheWindowsRules) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*", "anything.at.all", true},
        {"*", ".", true},
        {"*.*", "noextension", true},
        {"*.*", "a.b", true},
        {"*.*", "..", true},
        {"0*.bmp", "0.bmp", true},
        {"0*.bmp", "01-big.BMP", true},
        {"0*.BMP", "0.bmp", true},
        {"0*.bmp", "10.bmp", false},
        {"0*.bmp", "0.bmp.txt", false},
        {"0*.bmp", "0.bmpx", false},
        {"0*.bmp", "0.gif", false},
        {"0*.bmp", "0a.b.bmp", true},
        {"main.bmp", "MAIN.BMP", true},
        {"main.bmp", "main.bmp~", false},
        {"*.bmp", "x.bmp.bmp", true},
        {"*.", "noextension", true},
        {"*.", "has.dot", false},
        {"x.*", "x", true},
        {"x.*", "x.gif", true},
        {"x.*", "xy", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"a?c", "a.c", false},
        {"a??", "a", true},
        {"a??", "ab", true},
        {"a??", "abcd", false},
        {"??.txt", "a.txt", true},
        {"??.txt", "abc.txt", false},
        {"*a*b", "xxaYYb", true},
        {"*a*b", "xxbYYa", false},
        {"", "a", false},
        {"abc", "ab", false},
        {"\xd0\x9f*", "\xd0\x9f\xd1\x80\xd0\xb8", true}, // other bytes compare as they are
        {"\xd0\x9f*", "\xd0\xbf", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches)
            << "'" << c.pattern << "' vs '" << c.name << "'";
}

// The name has 255 'a's and the pattern has 14 stars, so a matcher that backtracks over every way
// to place the stars would try a vast number of splits before failing on the final 'b'. Only the
// results are checked, so such a cost would show up as run time.
TEST(MatchesWildcard, LongNamesStayCheap) {
    const std::string name(255, 'a');
    EXPECT_FALSE(MatchesWildcard("*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b", name));
    EXPECT_TRUE(MatchesWildcard("*a*a*a*a*a*a*a*a*a*a*a*a*a*a*", name));
}

class DirectorySearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in the buffer itself, which is why it gets templ.data(). A
        // null result stops the test before dir_ is set.
        std::string templ = (fs::temp_directory_path() / "lumora-dirsearch-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir_ = templ;
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Writes one byte so that the file exists and is not empty.
    void Touch(const std::string& name) { std::ofstream(dir_ + "/" + name) << "x"; }
    // The names as the system lists them, for comparing the order.
    std::vector<std::string> RawListing() {
        std::vector<std::string> names;
        DIR* d = ::opendir(dir_.c_str());
        while (const dirent* e = ::readdir(d))
            names.emplace_back(e->d_name);
        ::closedir(d);
        return names;
    }
    std::string dir_;
};

TEST_F(DirectorySearchTest, ListsMatchesInSystemOrderWithTheirKind) {
    for (const char* name : {"0.bmp", "01.BMP", "1.bmp", "0.gif", "0notes.txt"})
        Touch(name);
    fs::create_directory(dir_ + "/0dir.bmp");
    fs::create_directory_symlink(dir_ + "/0dir.bmp", dir_ + "/0link.bmp");
    fs::create_symlink(dir_ + "/nowhere", dir_ + "/0dangling.bmp");

    // The expected order is the system's own order, filtered by the same matcher that
    // ListDirectory uses.
    std::vector<std::string> expectedOrder;
    for (const std::string& n : RawListing())
        if (MatchesWildcard("0*.bmp", n))
            expectedOrder.push_back(n);
    const std::vector<DirEntry> entries = ListDirectory(dir_, "0*.bmp");
    std::vector<std::string> names;
    for (const DirEntry& e : entries)
        names.push_back(e.name);
    EXPECT_EQ(names, expectedOrder);
    // 0.gif, 0notes.txt and 1.bmp fall outside the pattern.
    ASSERT_EQ(names.size(), 5u); // 0.bmp, 01.BMP, 0dir.bmp, 0link.bmp, 0dangling.bmp
    // Links are followed, so 0link.bmp, which points to a folder, counts as a directory, while the
    // dangling link does not.
    for (const DirEntry& e : entries)
        EXPECT_EQ(e.isDirectory, e.name == "0dir.bmp" || e.name == "0link.bmp") << e.name;

    EXPECT_EQ(FindFirstMatch(dir_, "0*.bmp"), expectedOrder.front());
    // A trailing slash on the folder and an upper-case pattern still find the lower-case "1.bmp".
    EXPECT_EQ(FindFirstMatch(dir_ + "/", "1*.BMP"), "1.bmp");
    EXPECT_EQ(FindFirstMatch(dir_, "9*.bmp"), std::nullopt);
}

TEST_F(DirectorySearchTest, DotEntriesCountLikeOtherNames) {
    Touch("a");
    std::vector<std::string> names;
    for (const DirEntry& e : ListDirectory(dir_, "*.*"))
        names.push_back(e.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "a"}));
    // "?" matches the one-letter "a" but neither "." nor "..".
    EXPECT_EQ(ListDirectory(dir_, "?").size(), 1u) << "'?' matches 'a' but no dot";
}

TEST_F(DirectorySearchTest, StopsAtTheEntryLimit) {
    for (int i = 0; i < 50; ++i)
        Touch("f" + std::to_string(i));
    // The third argument caps how many matches come back, and 0 gives none. Without it, all 50 are
    // listed.
    EXPECT_EQ(ListDirectory(dir_, "f*", 7).size(), 7u);
    EXPECT_EQ(ListDirectory(dir_, "f*", 0).size(), 0u);
    EXPECT_EQ(ListDirectory(dir_, "f*").size(), 50u);
}

// The names include a space, a newline, bytes that are not valid UTF-8, wildcard characters and a
// leading dash. Both lists are sorted because ListDirectory keeps the system order.
TEST_F(DirectorySearchTest, OddNamesAreListedAsTheyAre) {
    const std::vector<std::string> odd = {"5 with space.bmp", "5\nnewline.bmp", "5\xff\xfe.bmp",
                                          "5*star?.bmp", "-5.bmp"};
    for (const std::string& n : odd)
        Touch(n);
    std::vector<std::string> names;
    for (const DirEntry& e : ListDirectory(dir_, "*.bmp")) {
        names.push_back(e.name);
        EXPECT_FALSE(e.isDirectory);
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = odd;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

TEST_F(DirectorySearchTest, MissingOrUnusableDirectoriesGiveNothing) {
    Touch("file");
    // A missing path, a regular file and an empty path all give an empty result rather than an
    // error.
    EXPECT_TRUE(ListDirectory(dir_ + "/missing", "*").empty());
    EXPECT_TRUE(ListDirectory(dir_ + "/file", "*").empty());
    EXPECT_TRUE(ListDirectory("", "*").empty());
    EXPECT_EQ(FindFirstMatch(dir_ + "/missing", "*"), std::nullopt);
    // No file name holds a NUL; cut short there, the path would name the folder above.
    Touch("a");
    EXPECT_TRUE(ListDirectory(dir_ + std::string("\0/x", 3), "*").empty());
    EXPECT_EQ(FindFirstMatch(dir_ + std::string("\0", 1), "a"), std::nullopt);
}

} // namespace
} // namespace lumora
