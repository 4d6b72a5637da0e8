// The file services of the platform backend, on a real folder: run on Linux and, cross-built,
// on Windows under Wine, with names in other scripts than Latin.
#include "DirectoryReader.h"
#include "DirectorySearch.h"
#include "FileSystem.h"
#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace lumora {
namespace {

namespace fs = std::filesystem;

// The names are UTF-8 byte strings written as escapes, so the source stays ASCII.
const std::string kCyrillicFolder = "\xD0\xA7\xD0\xB0\xD1\x81\xD1\x8B";           // Часы
const std::string kCyrillicFile = "\xD1\x86\xD0\xB8\xD1\x84\xD1\x80\xD1\x8B.bmp"; // цифры.bmp

class FileServicesTest : public ::testing::Test {
protected:
    // Creates any missing parent folders first, then writes the content in binary mode, and
    // returns the full path. The paths reach std::filesystem through test::FsPath rather than as a
    // plain std::string.
    std::string Write(const std::string& relative, const std::string& content) {
        const std::string path = dir_.Path() + "/" + relative;
        fs::create_directories(test::FsPath(path).parent_path());
        std::ofstream(test::FsPath(path), std::ios::binary) << content;
        return path;
    }
    test::ScratchDirectory dir_;
};

// One folder and one file, both with non-Latin names, must work with every service. The reader's
// listing skips "." and "..". The read cap of 100 is well above the 6 bytes of content. The
// upper-case pattern still finds the lower-case ".bmp" name.
TEST_F(FileServicesTest, NamesInOtherScriptsAreListedReadAndFound) {
    const std::string file = Write(kCyrillicFolder + "/" + kCyrillicFile, "digits");
    const std::string folder = dir_.Path() + "/" + kCyrillicFolder;

    std::vector<std::string> names;
    DirectoryReader reader(folder);
    ASSERT_TRUE(reader.IsOpen());
    while (const DirectoryEntry* e = reader.Next())
        if (e->name != "." && e->name != "..")
            names.emplace_back(e->name);
    EXPECT_EQ(names, std::vector<std::string>{kCyrillicFile});

    const FileBytes bytes = ReadFileBytes(file, 100);
    ASSERT_TRUE(bytes.Ok()) << bytes.error;
    EXPECT_EQ(std::string(bytes.bytes.begin(), bytes.bytes.end()), "digits");
    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(EntryExists(file));
    EXPECT_TRUE(DirectoryExists(folder));
    EXPECT_EQ(FindFirstMatch(folder, "*.BMP"), kCyrillicFile);
}

TEST_F(FileServicesTest, KindsOfPathsAreTold) {
    const std::string file = Write("skin/numbers.bmp", "x");
    const std::string folder = dir_.Path() + "/skin";
    const std::string missing = dir_.Path() + "/missing";
    // EntryExists holds for files and folders alike. A trailing slash on a folder still names it,
    // while a path that goes on below a file names nothing.
    const struct {
        std::string path;
        bool file, directory, entry;
    } cases[] = {
        {file, true, false, true},
        {folder, false, true, true},
        {folder + "/", false, true, true},
        {missing, false, false, false},
        {file + "/inner", false, false, false},
        {"", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileExists(c.path), c.file);
        EXPECT_EQ(DirectoryExists(c.path), c.directory);
        EXPECT_EQ(EntryExists(c.path), c.entry);
    }
}

// A cap equal to the file size succeeds. One byte less fails, returns no partial bytes, and gives
// an error text that names the cap. A folder, a missing path and an empty path are refused, and an
// empty file passes with cap 0.
TEST_F(FileServicesTest, ReadingStopsAtTheBoundAndRefusesWhatIsNoFile) {
    const std::string file = Write("big", std::string(1000, 'a'));
    EXPECT_TRUE(ReadFileBytes(file, 1000).Ok());
    const FileBytes tooBig = ReadFileBytes(file, 999);
    EXPECT_FALSE(tooBig.Ok());
    EXPECT_TRUE(tooBig.bytes.empty());
    EXPECT_NE(tooBig.error.find("larger than 999 bytes"), std::string::npos) << tooBig.error;

    for (const std::string& path : {dir_.Path(), dir_.Path() + "/missing", std::string()}) {
        SCOPED_TRACE(path);
        const FileBytes none = ReadFileBytes(path, 1000);
        EXPECT_FALSE(none.Ok());
        EXPECT_TRUE(none.bytes.empty());
    }
    EXPECT_TRUE(ReadFileBytes(Write("empty", ""), 0).Ok());
}

// MakeDirectory reports false when the folder already exists and when its parent is missing, so it
// creates one level only.
TEST_F(FileServicesTest, MakeDirectoryCreatesOnlyWhatIsMissing) {
    const std::string folder = dir_.Path() + "/" + kCyrillicFolder;
    EXPECT_TRUE(MakeDirectory(folder));
    EXPECT_TRUE(DirectoryExists(folder));
    EXPECT_FALSE(MakeDirectory(folder)) << "exists already";
    EXPECT_FALSE(MakeDirectory(dir_.Path() + "/no/parent"));
    EXPECT_FALSE(MakeDirectory(""));
}

TEST_F(FileServicesTest, ReaderOpensSubfoldersAndTellsWhatRelativePathsName) {
    Write("skins/Player/numbers.bmp", "x");
    Write("skins/plain.bmp", "x");
    fs::create_directories(test::FsPath(dir_.Path() + "/skins/Player/sub"));
    DirectoryReader skins(dir_.Path() + "/skins");
    ASSERT_TRUE(skins.IsOpen());

    // KindOf resolves paths relative to the reader's folder. A regular file is kOther, a missing
    // final name is kMissing, and a path that passes through a file is kParentNotDirectory.
    EXPECT_EQ(skins.KindOf("Player"), RelativeKind::kDirectory);
    EXPECT_EQ(skins.KindOf("Player/numbers.bmp"), RelativeKind::kOther);
    EXPECT_EQ(skins.KindOf("Player/sub"), RelativeKind::kDirectory);
    EXPECT_EQ(skins.KindOf("Player/none.bmp"), RelativeKind::kMissing);
    EXPECT_EQ(skins.KindOf("plain.bmp/numbers.bmp"), RelativeKind::kParentNotDirectory);

    std::vector<std::pair<std::string, bool>> listed;
    while (const DirectoryEntry* e = skins.Next())
        if (e->name != "." && e->name != "..")
            listed.emplace_back(e->name, skins.IsDirectory(*e));
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed,
              (std::vector<std::pair<std::string, bool>>{{"Player", true}, {"plain.bmp", false}}));

    // A reader built from another reader and a relative name opens that subfolder. A file, a
    // missing name or an empty name leave it closed.
    DirectoryReader player(skins, "Player");
    ASSERT_TRUE(player.IsOpen());
    std::vector<std::string> inside;
    while (const DirectoryEntry* e = player.Next())
        if (e->name != "." && e->name != "..")
            inside.emplace_back(e->name);
    std::sort(inside.begin(), inside.end());
    EXPECT_EQ(inside, (std::vector<std::string>{"numbers.bmp", "sub"}));

    EXPECT_FALSE(DirectoryReader(skins, "plain.bmp").IsOpen());
    EXPECT_FALSE(DirectoryReader(skins, "missing").IsOpen());
    EXPECT_FALSE(DirectoryReader(skins, "").IsOpen());
    EXPECT_FALSE(DirectoryReader(dir_.Path() + "/missing").IsOpen());
    EXPECT_FALSE(DirectoryReader("").IsOpen());
}

TEST_F(FileServicesTest, ReaderStopsAtItsEntryLimit) {
    for (int i = 0; i < 20; ++i)
        Write("many/f" + std::to_string(i), "");
    // The second argument stops Next() after 5 entries, although the folder holds 20 files plus
    // "." and "..".
    DirectoryReader reader(dir_.Path() + "/many", 5);
    int read = 0;
    while (reader.Next() != nullptr)
        ++read;
    EXPECT_EQ(read, 5);
}

TEST(FileServices, ExecutableDirectoryHoldsTheRunningProgram) {
    const std::string folder = ExecutableDirectory();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '/');
    EXPECT_EQ(folder.find('\\'), std::string::npos) << folder;
    EXPECT_TRUE(DirectoryExists(folder));
    // The file name comes from argv[0]. It is taken as u8string and copied byte by byte, so the
    // check builds a UTF-8 path like the rest of the services.
    const std::u8string self =
        fs::path(::testing::internal::GetArgvs().front()).filename().u8string();
    EXPECT_TRUE(FileExists(folder + "/" + std::string(self.begin(), self.end())))
        << folder << " does not hold the test program";
}

} // namespace
} // namespace lumora
