/*
 * Checks WriteFileSafely on the kinds of target it may meet: a named pipe, a device that fails
 * writes, a symbolic link to a regular file, names of the longest legal length, a read-only file,
 * and missing files and folders. Each case is run in a fresh ScratchDirectory and checks the
 * returned status and error text, what the target holds afterwards, and that its file type is
 * unchanged. Leftovers lists any other names in the directory, so a temporary file left behind
 * makes the test fail; RemoveStaleTemporaries is checked against a temporary planted by hand.
 */
#include "AtomicFile.h"
#include "ScratchDirectory.h"
#include "StandInFiles.h"
#include "UniqueFd.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <sys/stat.h>

namespace lumora {
namespace {

using test::ReadWholeFile;
using test::ScratchDirectory;
using Status = FileWriteResult::Status;

// The names in `dir` other than `keep`: temporaries left behind show here.
std::vector<std::string> Leftovers(const std::string& dir, const std::string& keep) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename() != keep)
            names.push_back(e.path().filename().string());
    return names;
}

std::string ReadAvailable(int fd) {
    std::string got(4096, '\0');
    const ssize_t n = read(fd, got.data(), got.size());
    // A failed read, including one that finds nothing waiting on the non-blocking pipe, gives -1
    // and is taken as an empty string.
    got.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return got;
}

TEST(WriteFileSafely, NamedPipeIsWrittenIntoOrLeftAloneButNeverReplaced) {
    ScratchDirectory dir;
    const std::string fifo = dir / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A reader is there first, so the writer's open does not wait.
    const UniqueFd reader(open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    ASSERT_TRUE(reader);

    const FileWriteResult into = WriteFileSafely(fifo, "picture", OtherFileWrite::kWriteInto);
    EXPECT_TRUE(into.Ok()) << into.error;
    EXPECT_EQ(ReadAvailable(reader.get()), "picture");
    EXPECT_TRUE(test::IsOfType(fifo, S_IFIFO));

    const FileWriteResult alone = WriteFileSafely(fifo, "entry", OtherFileWrite::kLeaveAlone);
    EXPECT_EQ(alone.status, Status::kNotRegular);
    EXPECT_TRUE(test::IsOfType(fifo, S_IFIFO));
    // With kLeaveAlone nothing is written into the pipe, so the reader finds nothing new.
    EXPECT_EQ(ReadAvailable(reader.get()), "");
    EXPECT_EQ(Leftovers(dir.Path(), "pipe"), std::vector<std::string>());
}

TEST(WriteFileSafely, FullDeviceReportsItsErrorAndStaysADevice) {
    ScratchDirectory dir;
    const std::optional<std::string> full = test::FullDevice(dir);
    // FullDevice gives no path where no such device can be made or found, and the test is then
    // skipped.
    if (!full)
        GTEST_SKIP() << "no device that fails writes can be made or found here";
    // Reached directly and through a link, as a build script's output name might be.
    const std::string link = dir / "out.png";
    std::filesystem::create_symlink(*full, link);
    for (const std::string& path : {*full, link}) {
        SCOPED_TRACE(path);
        const FileWriteResult r = WriteFileSafely(path, "picture", OtherFileWrite::kWriteInto);
        EXPECT_EQ(r.status, Status::kFailed);
        // The error text must carry the system's message for the full device, not a generic
        // failure.
        EXPECT_NE(r.error.find("No space left on device"), std::string::npos) << r.error;
        EXPECT_TRUE(test::IsOfType(*full, S_IFCHR));
        EXPECT_EQ(WriteFileSafely(path, "x", OtherFileWrite::kLeaveAlone).status,
                  Status::kNotRegular);
        EXPECT_TRUE(test::IsOfType(*full, S_IFCHR));
    }
    // The link must still be a link afterwards and must not have been swapped for a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

TEST(WriteFileSafely, LinkKeepsLeadingToItsReplacedTarget) {
    ScratchDirectory dir;
    const std::string target = dir.Write("dotfiles/user.reg", "old");
    chmod(target.c_str(), 0640);
    const std::string link = dir / "user.reg";
    std::filesystem::create_symlink(target, link);
    for (const OtherFileWrite other : {OtherFileWrite::kWriteInto, OtherFileWrite::kLeaveAlone}) {
        const FileWriteResult r = WriteFileSafely(link, "new", other);
        EXPECT_TRUE(r.Ok()) << r.error;
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(ReadWholeFile(target), "new");
        struct stat st {};
        ASSERT_EQ(stat(target.c_str(), &st), 0);
        // The replaced target keeps its 0640 mode, in both modes and after each write.
        EXPECT_EQ(st.st_mode & 07777, 0640u);
    }
}

TEST(WriteFileSafely, LongestLegalNamesAreWrittenAndTheirTemporariesTidied) {
    ScratchDirectory dir;
    const long nameMax = pathconf(dir.Path().c_str(), _PC_NAME_MAX);
    ASSERT_GT(nameMax, 40);
    for (const long length : {nameMax - 30, nameMax - 19, nameMax - 1, nameMax}) {
        // Four characters are left for ".png", so the whole file name is exactly `length`
        // characters long.
        const std::string name(static_cast<std::size_t>(length) - 4, 'n');
        SCOPED_TRACE(length);
        const std::string path = dir / (name + ".png");
        const FileWriteResult r = WriteFileSafely(path, "picture", OtherFileWrite::kWriteInto);
        EXPECT_TRUE(r.Ok()) << r.error;
        EXPECT_EQ(ReadWholeFile(path), "picture");
        EXPECT_EQ(Leftovers(dir.Path(), name + ".png"), std::vector<std::string>());
        // A temporary left by a copy that was killed mid-write is found by the same name.
        const std::string stale =
            dir / (TemporaryNamePrefix(name + ".png", nameMax) + "999999999-0");
        // The prefix is cut short enough that adding the 11-character suffix still fits within
        // nameMax.
        EXPECT_LE(stale.size() - dir.Path().size() - 1, static_cast<std::size_t>(nameMax));
        std::ofstream(stale) << "cut";
        ASSERT_TRUE(std::filesystem::exists(stale));
        RemoveStaleTemporaries(path);
        EXPECT_FALSE(std::filesystem::exists(stale));
        // Removing the file leaves the directory empty, so the next length's Leftovers check sees
        // only its own file.
        std::filesystem::remove(path);
    }
}

TEST(WriteFileSafely, ReadOnlyFileIsLeftAsItStands) {
    ScratchDirectory dir;
    const std::string path = dir.Write("user.reg", "locked");
    chmod(path.c_str(), 0444);
    for (const OtherFileWrite other : {OtherFileWrite::kWriteInto, OtherFileWrite::kLeaveAlone}) {
        const FileWriteResult r = WriteFileSafely(path, "new", other);
        EXPECT_EQ(r.status, Status::kReadOnly);
        EXPECT_NE(r.error.find("read-only"), std::string::npos) << r.error;
        // A read-only file gives kReadOnly in both modes, and its content stays unchanged.
        EXPECT_EQ(ReadWholeFile(path), "locked");
    }
    EXPECT_EQ(Leftovers(dir.Path(), "user.reg"), std::vector<std::string>());
}

TEST(WriteFileSafely, MissingFileIsCreatedAndAMissingFolderReported) {
    ScratchDirectory dir;
    EXPECT_TRUE(WriteFileSafely(dir / "new.png", "x", OtherFileWrite::kWriteInto).Ok());
    EXPECT_EQ(ReadWholeFile(dir / "new.png"), "x");
    // A missing parent folder is not created; the write fails with the system's "No such file"
    // message.
    const FileWriteResult r = WriteFileSafely(dir / "no/such/x", "x", OtherFileWrite::kWriteInto);
    EXPECT_EQ(r.status, Status::kFailed);
    EXPECT_NE(r.error.find("No such file"), std::string::npos) << r.error;
}

} // namespace
} // namespace lumora
