#include "SkinFileWatch.h"

#include "QtWait.h"
#include "ScratchDirectory.h"

#include <QTest>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using test::ScratchDirectory;
using test::WaitFor;

TEST(SkinFileWatch, TheFolderOfASkin) {
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"/home/me/SKINS/neon.gif", "/home/me/SKINS"},
        {"/home/me/SKINS/Neon/", "/home/me/SKINS/Neon"},
        {"/neon.gif", "/"},
        {"/", "/"},
        {"neon.gif", "."},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(SkinFileWatch::FolderOf(c.path), c.folder);
    }
}

// A burst of writes to the skin's folder gives one notice once it settles; a folder no longer
// followed gives none.
TEST(SkinFileWatch, OneNoticePerBurstOfChangesInTheSkinsFolder) {
    ScratchDirectory d;
    d.Write("SKINS/neon.gif", "GIF89a");
    d.MakeDir("other");
    SkinFileWatch watch;
    int notices = 0;
    QObject::connect(&watch, &SkinFileWatch::changed, [&] { ++notices; });
    watch.Follow(d / "SKINS/neon.gif");
    EXPECT_EQ(watch.Folder(), d / "SKINS");
    for (int i = 0; i < 4; ++i) {
        d.Write("SKINS/neon.gif", "GIF89a" + std::to_string(i));
        QTest::qWait(20);
    }
    ASSERT_TRUE(WaitFor([&] { return notices > 0; }, 3000)) << "an edit was never noticed";
    QTest::qWait(600);
    EXPECT_EQ(notices, 1);

    // Another skin: only its folder counts.
    watch.Follow(d / "other/");
    EXPECT_EQ(watch.Folder(), d / "other");
    d.Write("SKINS/neon.gif", "GIF89a again");
    d.Write("other/0.bmp", "BM");
    ASSERT_TRUE(WaitFor([&] { return notices == 2; }, 3000));
    QTest::qWait(600);
    EXPECT_EQ(notices, 2);

    // The built-in digits have no files.
    watch.Follow("");
    EXPECT_EQ(watch.Folder(), "");
    d.Write("other/1.bmp", "BM");
    QTest::qWait(600);
    EXPECT_EQ(notices, 2);
}

} // namespace
} // namespace lumora
