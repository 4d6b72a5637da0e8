/*
 * Tests the file services in FileSystem.h on a real temporary folder, made by mkdtemp in SetUp and
 * removed in TearDown. ReadFileBytes is checked against its size cap and against paths that are
 * not regular files. FileExists and DirectoryExists are checked through symbolic links and
 * trailing slashes. ExecutableDirectory is compared with the folder of /proc/self/exe.
 */
#include "FileSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace lumora {
namespace {

namespace fs = std::filesystem;

class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "lumora-fs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir_ = templ;
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Writes in binary mode, so bytes such as NUL reach the file unchanged. Returns the full path.
    std::string Write(const std::string& name, const std::string& content) {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    std::string dir_;
};

TEST_F(FileSystemTest, ReadsWholeFilesUpToTheCap) {
    // The content holds a NUL, so its length of 10 must be given explicitly. A cap of exactly 10
    // succeeds, and a cap of 9 fails with nothing returned.
    const std::string content("BM\0\x01\xff tail", 10);
    const std::string path = Write("a.bmp", content);
    FileBytes read = ReadFileBytes(path, 10);
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), content);

    read = ReadFileBytes(path, 9);
    EXPECT_FALSE(read.Ok());
    EXPECT_TRUE(read.bytes.empty());

    read = ReadFileBytes(Write("empty", ""), 0);
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_TRUE(read.bytes.empty());

    const std::string big(200000, 'z'); // more than one read
    read = ReadFileBytes(Write("big", big), big.size());
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(read.bytes.size(), big.size());
}

TEST_F(FileSystemTest, RefusesWhatIsNotARegularFile) {
    const std::string fifo = dir_ + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A FIFO with no writer would block an open or read, and /dev/zero never ends, so both must be
    // refused before any reading. The folder and the missing path fail as well, each with an error
    // text.
    for (const std::string& path : {dir_ + "/missing", dir_, fifo, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        const FileBytes read = ReadFileBytes(path, 1 << 20); // must not block on the pipe
        EXPECT_FALSE(read.Ok());
        EXPECT_FALSE(read.error.empty());
        EXPECT_TRUE(read.bytes.empty());
    }
}

TEST_F(FileSystemTest, ExistenceTestsTellFilesFromDirectories) {
    const std::string file = Write("f", "x");
    fs::create_directory(dir_ + "/d");
    fs::create_directory_symlink(dir_ + "/d", dir_ + "/dlink");
    fs::create_symlink(file, dir_ + "/flink");
    struct Case {
        std::string path;
        bool file, directory;
    };
    // Links are followed, so dlink counts as a directory and flink as a file. A file path with a
    // trailing slash is neither.
    const Case cases[] = {
        {file, true, false},
        {dir_ + "/d", false, true},
        {dir_ + "/d/", false, true},
        {dir_ + "/dlink", false, true},
        {dir_ + "/flink", true, false},
        {dir_ + "/missing", false, false},
        {file + "/", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileExists(c.path), c.file);
        EXPECT_EQ(DirectoryExists(c.path), c.directory);
    }
}

TEST(ExecutableDirectory, IsTheDirectoryOfTheRunningProgram) {
    const std::string dir = ExecutableDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_NE(dir.back(), '/');
    EXPECT_EQ(fs::path(dir), fs::canonical("/proc/self/exe").parent_path());
    // The running program is expected to be named platform_images_tests.
    EXPECT_TRUE(FileExists(dir + "/platform_images_tests"));
}

} // namespace
} // namespace lumora
