// Where lumora-clock-render writes its picture: files, standard output, devices and pipes.
#include "RendererRun.h"
#include "ScratchDirectory.h"
#include "StandInFiles.h"
#include "UniqueFd.h"

#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>

namespace lumora {
namespace {

using test::RunTool;
using test::ScratchDirectory;
using test::ToolRun;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A matching signature is not enough: the bytes must also decode as a PNG, so a truncated picture
// fails.
bool IsPng(const QByteArray& bytes) {
    return bytes.startsWith("\x89PNG\r\n\x1a\n") && !QImage::fromData(bytes, "PNG").isNull();
}

TEST(RenderOutput, DashWritesThePictureToStandardOutput) {
    const ToolRun run = RunTool({"--at", "2026-12-07 14:13", "--out", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(IsPng(run.out));
    // The report cannot share standard output with the picture.
    const ToolRun both = RunTool({"--json", "--out", "-"});
    // Asking for both is a usage error, exit 2, and nothing at all reaches standard output.
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_TRUE(both.out.isEmpty());
    EXPECT_TRUE(both.err.contains("standard output")) << both.err.toStdString();
}

TEST(RenderOutput, NamedPipeGivesItsReaderThePicture) {
    ScratchDirectory dir;
    const std::string fifo = dir / "clock.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The reader opens first and without blocking, so the tool finds a reader when it opens the
    // pipe for writing. RunTool waits for the tool to end before the read, so the whole picture
    // must fit in the pipe's buffer.
    const UniqueFd reader(open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    ASSERT_TRUE(reader);
    const ToolRun run = RunTool({"--out", Q(fifo)});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QByteArray got(1 << 16, '\0');
    const ssize_t n = read(reader.get(), got.data(), static_cast<std::size_t>(got.size()));
    // A failed read (n = -1) leaves an empty array, which IsPng rejects.
    got.resize(n > 0 ? static_cast<int>(n) : 0);
    EXPECT_TRUE(IsPng(got));
    // The path is still a FIFO after the run, so the tool wrote into it rather than putting a file
    // in its place.
    EXPECT_TRUE(test::IsOfType(fifo, S_IFIFO));
}

TEST(RenderOutput, FullDeviceFailsWithTheReasonAndStaysADevice) {
    ScratchDirectory dir;
    const std::optional<std::string> full = test::FullDevice(dir);
    if (!full)
        GTEST_SKIP() << "no device that fails writes can be made or found here";
    const ToolRun run = RunTool({"--out", Q(*full)});
    // Exit 1 marks a failed write, and the message carries the system's own text for the error.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("No space left on device")) << run.err.toStdString();
    EXPECT_TRUE(test::IsOfType(*full, S_IFCHR));
}

TEST(RenderOutput, LongestLegalFileNamesAreWritten) {
    ScratchDirectory dir;
    const long nameMax = pathconf(dir.Path().c_str(), _PC_NAME_MAX);
    for (const long length : {nameMax - 20, nameMax}) {
        SCOPED_TRACE(length);
        // Four characters go to ".png", so the name is exactly length long; with a limit of 255
        // that is 251 'c's plus the suffix.
        const std::string out =
            dir / (std::string(static_cast<std::size_t>(length) - 4, 'c') + ".png");
        const ToolRun run = RunTool({"--out", Q(out)});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_FALSE(QImage(Q(out)).isNull());
    }
}

} // namespace
} // namespace lumora
