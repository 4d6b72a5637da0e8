/*
 * Drives TLumoraLabel::SetBitmapFullPath with skins that the SkinFixtures helpers write into a
 * TempDir, then reads back the kind, interval, glyph slots and bitmaps the label took. Skins come
 * as BMP or GIF digit strips, GIF strips with a cell map in the comment, player-skin directories
 * and directories of single digit files, and paths match regardless of case. Snapshot gathers
 * everything the clock draws from, so tests can show that a refused, damaged or partly bad skin
 * leaves that state as it was. LoadSkin's fallback text names why a skin was refused.
 */
#include "SkinFiles.h"
#include "SkinFixtures.h"
#include "SkinLoader.h"
#include "TLumoraLabel.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lumora {
namespace {

using namespace test;

class SkinLoadingTest : public ::testing::Test {
protected:
    // time is declared before label, so it exists when label is built from it and outlives it.
    SkinLoadingTest() : time(EncodeDateTime(2026, 12, 7, 14, 13)), label(time) {}

    // A digit directory with glyphs of their own sizes: digit d is (5 + d) x 11.
    std::string MakeDigitDirectory(const std::string& name, bool withMarkers) {
        const std::string dir = temp.Subdir(name);
        for (int d = 0; d <= 9; ++d) {
            const Bitmap glyph(5 + d, 11, CellColor(d));
            // Odd digits are written as "<d>digit.bmp" and even ones as "<d>.GIF", so both
            // spellings and both formats are read, with the extension in either case.
            if (d % 2)
                WriteFile(dir + std::to_string(d) + "digit.bmp", EncodeBmp(glyph));
            else
                WriteFile(dir + std::to_string(d) + ".GIF", EncodeGif(glyph));
        }
        // The markers add pictures for a, for p and for the colon, all 11 high like the digits.
        if (withMarkers) {
            WriteFile(dir + "A.BMP", EncodeBmp(Bitmap(7, 11, CellColor(11))));
            WriteFile(dir + "pm.gif", EncodeGif(Bitmap(7, 11, CellColor(12))));
            WriteFile(dir + "colon.bmp", EncodeBmp(Bitmap(2, 11, CellColor(10))));
        }
        return dir;
    }

    // The slots and bitmaps that make up what the clock shows.
    struct Snapshot {
        TSourceKind kind;
        int interval;
        std::vector<Bitmap> glyphSlots;
        Bitmap numbers, background, text;
        // The defaulted comparison checks every member in declaration order, so a change in any
        // slot or bitmap breaks equality.
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() const {
        Snapshot s{label.SourceKind(),    label.Interval(),         {},
                   label.BitmapNumbers(), label.BitmapBackground(), label.TextBitmap()};
        // Every slot from 0 to kGlyphSlotCount - 1 is copied, so a change to any glyph shows.
        for (int i = 0; i < kGlyphSlotCount; ++i)
            s.glyphSlots.push_back(label.GlyphSlot(i));
        return s;
    }

    TempDir temp;
    FixedTimeSource time;
    TLumoraLabel label;
};

TEST_F(SkinLoadingTest, AStoredPathInAnotherCaseLoadsTheSkinAsFound) {
    const std::string skins = temp.Subdir("Skins");
    WriteFile(skins + "ten.bmp", EncodeBmp(CellStrip(10, 10, 16)));
    WritePlayerSkin(temp.Subdir("Skins/Metal"));
    // The path is spelt in a different case from the files on disk; the loader still finds ten.bmp
    // and stores the spelling on disk.
    label.SetBitmapFullPath(temp.Path() + "SKINS/TEN.BMP");
    EXPECT_EQ(label.SourceKind(), skTenCells);
    EXPECT_EQ(label.BitmapFullPath(), skins + "ten.bmp");
    label.SetBitmapFullPath(temp.Path() + "skins/METAL");
    // A directory is stored with its final separator.
    EXPECT_EQ(label.BitmapFullPath(), skins + "Metal/");
    EXPECT_EQ(label.SourceKind(), skPlayerSkin);
    EXPECT_EQ(label.BitmapBackground().Width(), 160);
}

TEST_F(SkinLoadingTest, DigitPicturesBmpAndGif) {
    WriteFile(temp.Path() + "ten.bmp", EncodeBmp(CellStrip(10, 10, 16)));
    label.SetBitmapFullPath(temp.Path() + "ten.bmp");
    EXPECT_EQ(label.SourceKind(), skTenCells);
    // A strip of ten 10 x 16 cells is 100 wide and puts no interval between glyphs.
    EXPECT_EQ(label.Interval(), 0);
    // The point (5, 5) lies inside cell 7, so it shows that cell's fill.
    EXPECT_EQ(label.GlyphSlot(7).Pixel(5, 5), CellColor(7));
    EXPECT_EQ(label.BitmapNumbers().Width(), 100);

    const std::string map = "13:0:6:12:18:24:30:36:42:48:54:60:63:69:75\r\n";
    // The map ends in "\r\n" and the extension is in mixed case, and both are accepted.
    WriteFile(temp.Path() + "Map.Gif", EncodeGif(CellStrip(14, 6, 12), map));
    label.SetBitmapFullPath(temp.Path() + "Map.Gif");
    EXPECT_EQ(label.SourceKind(), skCellMap);
    EXPECT_EQ(label.GlyphSlot(kColonSlot).Width(), 3);
    // The a marker shows the fill colour of cell 11.
    EXPECT_EQ(label.GlyphSlot(kAmSlot).Pixel(4, 5), CellColor(11));
    label.SetTimeFormat(tfPMAM);
    EXPECT_EQ(label.Value(), "02:13p");
    // Without marker glyphs the 12-hour format falls back to the 24-hour text.
    label.SetBitmapFullPath(temp.Path() + "ten.bmp");
    EXPECT_EQ(label.Value(), "14:13");
}

// A comment that merely starts with a number gives no digit: the picture is read as if it had no
// comment (here ten cells of 10), never as a cell map of empty cells.
TEST_F(SkinLoadingTest, AnOrdinaryGifCommentIsNoCellMap) {
    WriteFile(temp.Path() + "plain.gif", EncodeGif(CellStrip(10, 10, 16)));
    label.SetBitmapFullPath(temp.Path() + "plain.gif");
    ASSERT_EQ(label.SourceKind(), skTenCells);
    const Snapshot plain = Take();
    for (const char* comment : {"1st try", "10 digits by Bob\r\n", "2:x:y"}) {
        SCOPED_TRACE(comment);
        WriteFile(temp.Path() + "commented.gif", EncodeGif(CellStrip(10, 10, 16), comment));
        // Clearing the path first makes the next call load commented.gif afresh, even though its
        // path is the same as in the last turn.
        label.SetBitmapFullPath("");
        label.SetBitmapFullPath(temp.Path() + "commented.gif");
        EXPECT_TRUE(Take() == plain);
        // Four digits of 10 plus the gaps come to more than 40.
        EXPECT_GT(label.NaturalWidth(), 40); // four digits of 10, not an empty box
    }
}

TEST_F(SkinLoadingTest, UnusablePicturesAndPathsChangeNothing) {
    WriteFile(temp.Path() + "ten.bmp", EncodeBmp(CellStrip(10, 10, 16)));
    label.SetBitmapFullPath(temp.Path() + "ten.bmp");
    const Snapshot before = Take();

    // Only "BM" and three bytes: a BMP signature with no usable header.
    WriteFile(temp.Path() + "broken.bmp", {'B', 'M', 1, 2, 3});
    WriteFile(temp.Path() + "digits.png", EncodeBmp(CellStrip(11, 9, 13)));
    std::filesystem::create_directories(temp.Path() + "MY.SKIN");
    WritePlayerSkin(temp.Path() + "MY.SKIN/");
    // Each of these is refused for a different reason: bad bytes, no file, a wrong extension, and
    // a directory named like a file.
    const std::string paths[] = {"broken.bmp", "missing.gif", "digits.png", "MY.SKIN"};
    for (const std::string& name : paths) {
        SCOPED_TRACE(name);
        label.SetBitmapFullPath(temp.Path() + name);
        // The requested path is kept as written even though the skin was refused.
        EXPECT_EQ(label.BitmapFullPath(), temp.Path() + name);
        EXPECT_TRUE(Take() == before);
    }
    // With a trailing slash the same path has no extension and loads as a directory.
    label.SetBitmapFullPath(temp.Path() + "MY.SKIN/");
    EXPECT_EQ(label.SourceKind(), skPlayerSkin);
}

TEST_F(SkinLoadingTest, PlayerSkinAndItsOtherTextSize) {
    const std::string skin = temp.Subdir("Skin");
    WritePlayerSkin(skin);
    label.SetBitmapFullPath(temp.Path() + "Skin");
    EXPECT_EQ(label.BitmapFullPath(), skin);
    EXPECT_EQ(label.SourceKind(), skPlayerSkin);
    EXPECT_EQ(label.Interval(), 3);
    EXPECT_EQ(label.BitmapBackground().Width(), 160);
    EXPECT_EQ(label.GlyphSlot(kBlankSlot).Pixel(4, 5), CellColor(10));
    label.SetLeftGap(3);
    label.SetRightGap(3);
    label.SetTopGap(3);
    label.SetBottomGap(3);
    // SkinRect gives left, top, right and bottom in main.bmp, so 102 - 44 gives the width 58 and
    // 42 - 23 the height 19.
    EXPECT_EQ(label.SkinRect(), (Rect{44, 23, 102, 42}));
    EXPECT_EQ(label.Width(), 58);
    label.SetDateFormat(dfLeft);
    // A date on the left adds 17 columns, and a date at the bottom adds 10 rows.
    EXPECT_EQ(label.Width(), 75);
    label.SetDateFormat(dfBottom);
    EXPECT_EQ(label.Height(), 29);
    // The date does not change the size in this mode.
    label.SetDateTime(EncodeDateTime(2026, 12, 10, 14, 13));
    EXPECT_EQ(label.Width(), 58);

    const std::string other = temp.Subdir("Other");
    WritePlayerSkin(other, 150, 18);
    label.SetBitmapFullPath(other);
    // The same layout written with other sizes is read as eleven cells, with no interval and a
    // colon that shows cell 10's fill.
    EXPECT_EQ(label.SourceKind(), skElevenCells);
    EXPECT_EQ(label.Interval(), 0);
    EXPECT_EQ(label.GlyphSlot(0).Width(), 9);
    EXPECT_EQ(label.GlyphSlot(kColonSlot).Pixel(4, 5), CellColor(10));
}

TEST_F(SkinLoadingTest, PlayerSkinDrawsDigitsAndDateAtTheirPlaces) {
    const std::string skin = temp.Subdir("skin");
    WritePlayerSkin(skin);
    label.SetBitmapFullPath(skin);
    label.SetLeftGap(3);
    label.SetRightGap(3);
    label.SetTopGap(3);
    label.SetBottomGap(3);
    struct Case {
        TDateFormat format;
        int hour, minute;
        const char* digits; // cells drawn in the four boxes ("b" = blank, cell 10)
        int dayX, dayY, monthX, monthY;
    };
    const Case cases[] = {
        {dfBottom, 9, 5, "b905", 61, 43, 75, 43},
        {dfLeft, 10, 5, "1005", 33, 26, 31, 33},
        {dfNone, 23, 47, "2347", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        label.SetDateFormat(c.format);
        label.SetDateTime(EncodeDateTime(2026, 12, 7, c.hour, c.minute));
        const Bitmap& buffer = label.Paint();
        const Rect r = label.SkinRect();
        ASSERT_EQ(buffer.Width(), r.Width());
        ASSERT_EQ(buffer.Height(), r.Height());
        // Maps main.bmp coordinates into the painted buffer, whose origin is SkinRect's top-left
        // corner.
        auto at = [&](int mx, int my) { return buffer.Pixel(mx - r.left, my - r.top); };
        // main.bmp shows around the boxes, the colon area included.
        EXPECT_EQ(at(r.left, r.top), MainPixel(r.left, r.top));
        EXPECT_EQ(at(73, 30), MainPixel(73, 30));
        const int boxes[] = {48, 60, 78, 90};
        for (int k = 0; k < 4; ++k) {
            // 'b' stands for cell 10, the blank drawn in place of the leading zero of 9:05.
            const int cell = c.digits[k] == 'b' ? 10 : c.digits[k] - '0';
            // The box corners (x, 26) and (x + 8, 38) show the frame, and (x + 4, 32) lies inside
            // the box and shows the fill.
            EXPECT_EQ(at(boxes[k], 26), FrameColor(cell)) << k;
            EXPECT_EQ(at(boxes[k] + 4, 32), CellColor(cell)) << k;
            EXPECT_EQ(at(boxes[k] + 8, 38), FrameColor(cell)) << k;
        }
        if (c.format == dfNone) {
            EXPECT_EQ(at(61, 43), kNoColor); // outside: nothing drawn below the boxes
            continue;
        }
        // Day " 7": the blank cell (50, 12), then "7" at (35, 6); month "DEC".
        EXPECT_EQ(at(c.dayX + 2, c.dayY + 3), TextCellColor(10, 2));
        // Letters are 5 wide, so the day's second letter starts at dayX + 5.
        EXPECT_EQ(at(c.dayX + 5 + 2, c.dayY + 3), TextCellColor(7, 1));
        EXPECT_EQ(at(c.monthX, c.monthY), TextCellColor(3, 0));
        EXPECT_EQ(at(c.monthX + 5 + 4, c.monthY + 5), TextCellColor(4, 0));
        EXPECT_EQ(at(c.monthX + 10, c.monthY), TextCellColor(2, 0));
        // The three letters that start at monthX end before monthX + 15, where main.bmp shows
        // again.
        EXPECT_EQ(at(c.monthX + 15, c.monthY), MainPixel(c.monthX + 15, c.monthY));
    }
}

TEST_F(SkinLoadingTest, DigitDirectories) {
    const std::string dir = MakeDigitDirectory("digits", true);
    label.SetBitmapFullPath(dir);
    EXPECT_EQ(label.SourceKind(), skDigitFiles);
    EXPECT_EQ(label.Interval(), 0);
    for (int d = 0; d <= 9; ++d)
        EXPECT_EQ(label.GlyphSlot(d), Bitmap(5 + d, 11, CellColor(d))) << d;
    EXPECT_EQ(label.GlyphSlot(kColonSlot).Width(), 2);
    EXPECT_EQ(label.GlyphSlot(kAmSlot).Width(), 7);
    EXPECT_EQ(label.GlyphSlot(kPmSlot).Width(), 7);
    // Slot 0 is 5 wide, so half of it, 5 / 2, gives 2.
    EXPECT_EQ(label.GlyphSlot(kDotSlot).Width(), 2); // drawn: half of slot 0
    label.SetTimeFormat(tfPMAM);
    EXPECT_EQ(label.Value(), "02:13p");
    // Glyphs keep their own sizes ("02:13p"), with gaps of 1 and no interval.
    EXPECT_EQ(label.Width(), 1 + 5 + 7 + 2 + 6 + 8 + 7 + 1);

    // Without markers: drawn colon, empty markers.
    const std::string plain = MakeDigitDirectory("plain", false);
    label.SetBitmapFullPath(plain);
    EXPECT_EQ(label.GlyphSlot(kColonSlot).Width(), 2);
    EXPECT_EQ(label.GlyphSlot(kAmSlot).Width(), 0);
    // The 12-hour format stays set, but with no markers the 24-hour text shows.
    EXPECT_EQ(label.Value(), "14:13");

    // With an "a" but no "p" picture the 12-hour format shows the 24-hour text.
    const std::string amOnly = MakeDigitDirectory("amonly", true);
    std::filesystem::remove(amOnly + "pm.gif");
    label.SetBitmapFullPath(amOnly);
    EXPECT_EQ(label.GlyphSlot(kAmSlot).Width(), 7);
    EXPECT_EQ(label.GlyphSlot(kPmSlot).Width(), 0);
    EXPECT_EQ(label.Value(), "14:13");

    // main.bmp and numbers.bmp without text.bmp: not a player skin, the digit files count.
    const std::string noText = MakeDigitDirectory("notext", false);
    WritePlayerSkin(noText);
    std::filesystem::remove(noText + "text.bmp");
    // Without text.bmp, the digit files win over main.bmp and numbers.bmp.
    label.SetBitmapFullPath(noText);
    EXPECT_EQ(label.SourceKind(), skDigitFiles);
    EXPECT_EQ(label.GlyphSlot(3), Bitmap(8, 11, CellColor(3)));

    // A directory without a file for 5 shows the built-in digits.
    std::filesystem::remove(plain + "5digit.bmp");
    // Spelt without the final separator, this path differs from the one loaded above, so the
    // directory is read again, and it now lacks 5.
    label.SetBitmapFullPath(temp.Path() + "plain");
    EXPECT_EQ(label.SourceKind(), skClassicStrip);
    EXPECT_EQ(label.Interval(), 3);
    EXPECT_EQ(label.GlyphSlot(0).Width(), 9);
}

// A tiny RLE8 bitmap file of any size: only the end-of-bitmap code, so every pixel is black.
std::vector<std::uint8_t> HugeRleBmp(int width, int height) {
    // A 14-byte file header, a 40-byte info header, one 4-byte palette entry and 2 bytes of data
    // make 60 bytes, whatever size the header claims.
    std::vector<std::uint8_t> b(14 + 40 + 4 + 2, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<std::uint32_t>(b.size()));
    // Pixel data starts right after the palette, at byte 58.
    put32(10, 14 + 40 + 4);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    b[26] = 1;    // planes
    b[28] = 8;    // bits per pixel
    put32(30, 1); // RLE8
    put32(34, 2); // data size
    put32(46, 1); // palette entries
    b[59] = 1;    // 00 01: end of bitmap
    return b;
}

TEST_F(SkinLoadingTest, ASkinOverThePixelBudgetIsRefusedWhole) {
    // Ten digits of 1024 x 1024 pixels from files of 60 bytes: over the budget together, although
    // each alone fits.
    const std::string huge = temp.Subdir("huge");
    // The ten digits come to 10 x 1024 x 1024 = 10,485,760 pixels, over 2048 x 2048 = 4,194,304,
    // while one digit alone is 1,048,576.
    for (int d = 0; d <= 9; ++d)
        WriteFile(huge + std::to_string(d) + ".bmp", HugeRleBmp(1024, 1024));
    label.SetBitmapFullPath(MakeDigitDirectory("before", false));
    label.SetBitmapFullPath(huge);
    // After the refused directory the label shows the built-in strip, with slot 0 9 wide, not the
    // 5 of the directory loaded before.
    EXPECT_EQ(label.SourceKind(), skClassicStrip);
    EXPECT_EQ(label.GlyphSlot(0).Width(), 9);
    EXPECT_LT(label.Width(), 200);

    // One picture alone over the budget, and one that fits exactly.
    const std::string single = temp.Path() + "single.bmp";
    // 4096 x 4096 = 16,777,216 pixels, over the budget on its own.
    WriteFile(single, HugeRleBmp(4096, 4096));
    label.SetBitmapFullPath(MakeDigitDirectory("before2", false));
    label.SetBitmapFullPath(single);
    EXPECT_EQ(label.SourceKind(), skClassicStrip);
    const int side = 1 << 11; // 2048 x 2048 = kMaxSkinPixels
    static_assert(std::int64_t{side} * side == kMaxSkinPixels);
    WriteFile(single, HugeRleBmp(side, side));
    // Clearing the path first makes the rewritten file at the same path load again.
    label.SetBitmapFullPath("");
    label.SetBitmapFullPath(single);
    // The bound is inclusive: a picture of exactly kMaxSkinPixels loads.
    EXPECT_EQ(label.BitmapNumbers().Width(), side);

    // Within the budget, a skin of large digits loads.
    const std::string large = temp.Subdir("large");
    for (int d = 0; d <= 9; ++d)
        WriteFile(large + std::to_string(d) + ".bmp", HugeRleBmp(400, 1000));
    label.SetBitmapFullPath(large);
    EXPECT_EQ(label.SourceKind(), skDigitFiles);
    EXPECT_EQ(label.GlyphSlot(9).Width(), 400);
}

// Every way a skin is refused says why; a skin that is used says nothing.
TEST_F(SkinLoadingTest, ARefusedSkinSaysWhy) {
    const std::string t = temp.Path();
    WriteFile(t + "ten.bmp", EncodeBmp(CellStrip(10, 10, 16)));
    WriteFile(t + "narrow.bmp", EncodeBmp(CellStrip(1, 95, 13)));
    WriteFile(t + "digits.png", EncodeBmp(CellStrip(10, 10, 16)));
    WriteFile(t + "noise.gif", {'x', 'y', 1, 2, 3, 4, 5, 6, 7});
    WriteFile(t + "huge.bmp", HugeRleBmp(4096, 4096));
    std::filesystem::create_directories(t + "Folder.gif");
    const std::string player = temp.Subdir("player");
    WritePlayerSkin(player);
    const std::string badPlayer = temp.Subdir("badplayer");
    WritePlayerSkin(badPlayer);
    // A four-byte main.bmp damages an otherwise complete player skin, and the reason names that
    // file.
    WriteFile(badPlayer + "main.bmp", {'B', 'M', 0, 0});
    const std::string noFive = MakeDigitDirectory("nofive", false);
    std::filesystem::remove(noFive + "5digit.bmp");
    const std::string badDigit = MakeDigitDirectory("baddigit", false);
    WriteFile(badDigit + "3digit.bmp", {'B', 'M', 0, 0});
    // Each path is listed with the fallback text it should give; an empty text means the skin is
    // used, and an empty path asks for no skin at all.
    const struct {
        std::string path;
        std::string fallback;
    } cases[] = {
        {"", ""},
        {t + "ten.bmp", ""},
        {player, ""},
        {MakeDigitDirectory("digits", true), ""},
        {t + "missing.gif", "file not found"},
        {t + "missing/", "file not found"},
        {t + "digits.png", "not a BMP or GIF"},
        {t + "Folder.gif", "not a BMP or GIF"},
        {t + "noise.gif", "damaged or unreadable"},
        {t + "huge.bmp", "over the size bound"},
        {t + "narrow.bmp", "a picture width that fits no cell rule"},
        {noFive, "a digit missing (5)"},
        {badDigit, "damaged or unreadable (3digit.bmp)"},
        {badPlayer, "damaged or unreadable (main.bmp)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // LoadSkin on its own and the label report the same reason.
        EXPECT_EQ(LoadSkin(c.path).fallback, c.fallback);
        // Pointing the label at ten.bmp first makes each case a change of path, so the case's path
        // is loaded rather than taken as unchanged.
        label.SetBitmapFullPath(t + "ten.bmp");
        label.SetBitmapFullPath(c.path);
        EXPECT_EQ(label.SkinFallback(), c.fallback);
    }
}

TEST_F(SkinLoadingTest, ASkinThatFailsPartWayLeavesTheClockAsItWas) {
    const std::string good = temp.Subdir("good");
    WritePlayerSkin(good);
    const std::string badPlayer = temp.Subdir("badplayer");
    WritePlayerSkin(badPlayer);
    // Each bad skin keeps its other files intact: one has a damaged text.bmp, one a damaged
    // 3digit.bmp, and one a directory where 7.bmp would be, with 7digit.bmp gone.
    WriteFile(badPlayer + "text.bmp", {'B', 'M', 0, 0});
    const std::string badDigits = MakeDigitDirectory("baddigits", true);
    WriteFile(badDigits + "3digit.bmp", {'B', 'M', 0, 0});
    const std::string digitsAsDir = MakeDigitDirectory("dirdigit", false);
    std::filesystem::remove(digitsAsDir + "7digit.bmp");
    std::filesystem::create_directories(digitsAsDir + "7.bmp");

    // From a player skin and from a digit picture.
    WriteFile(temp.Path() + "eleven.bmp", EncodeBmp(CellStrip(11, 8, 13)));
    for (const std::string& start : {good, temp.Path() + "eleven.bmp"}) {
        label.SetBitmapFullPath(start);
        const Snapshot before = Take();
        for (const std::string& bad : {badPlayer, badDigits, digitsAsDir}) {
            SCOPED_TRACE(start + " then " + bad);
            label.SetBitmapFullPath(bad);
            // The bad path is recorded as asked, while the glyphs and bitmaps stay those of start.
            EXPECT_EQ(label.BitmapFullPath(), bad);
            EXPECT_TRUE(Take() == before);
            // Going back to start before the next bad skin means each one is compared from the
            // same state.
            label.SetBitmapFullPath(start);
        }
    }
}

TEST_F(SkinLoadingTest, WritingADirectoryWithoutItsSlashReloads) {
    const std::string dir = MakeDigitDirectory("reload", false);
    label.SetBitmapFullPath(temp.Path() + "reload");
    EXPECT_EQ(label.GlyphSlot(0).Width(), 5);
    // Glyph 0 is rewritten 12 wide, which shows whether a later call rereads the directory.
    WriteFile(dir + "0.GIF", EncodeGif(Bitmap(12, 11, CellColor(0))));
    label.SetBitmapFullPath(temp.Path() + "RELOAD/");
    EXPECT_EQ(label.GlyphSlot(0).Width(), 5); // same path, other case: no reload
    label.SetBitmapFullPath(temp.Path() + "reload");
    // This path differs from the last one set, RELOAD/, so the directory is read again.
    EXPECT_EQ(label.GlyphSlot(0).Width(), 12);
}

TEST_F(SkinLoadingTest, DamagedPicturesLoadWholeOrNotAtAll) {
    // Truncated and byte-flipped copies of a good GIF with a cell map and a good BMP: each
    // either loads as a picture of its own or leaves the built-in digits untouched.
    const std::vector<std::uint8_t> files[] = {
        EncodeGif(CellStrip(11, 9, 13), "11:0:9:18:27:36:45:54:63:72:81:90:94"),
        EncodeBmp(CellStrip(10, 10, 16))};
    const std::string exts[] = {".gif", ".bmp"};
    const Snapshot builtIn = Take();
    int variant = 0;
    for (int f = 0; f < 2; ++f) {
        const std::vector<std::uint8_t>& good = files[f];
        // A step of 1 + size / 40 gives about 40 cut points per file, starting from 0.
        for (std::size_t cut = 0; cut < good.size(); cut += 1 + good.size() / 40) {
            for (int flip = 0; flip < 2; ++flip) {
                // Without flip, the file is cut to its first cut bytes, so cut 0 gives an empty
                // file.
                std::vector<std::uint8_t> bytes(good.begin(),
                                                good.begin() + static_cast<std::ptrdiff_t>(cut));
                if (flip)
                    bytes = good, bytes[cut] ^= 0x5A;
                const std::string path =
                    temp.Path() + "damaged" + std::to_string(variant++) + exts[f];
                WriteFile(path, bytes);
                SCOPED_TRACE(path);
                label.SetBitmapFullPath("");
                label.SetBitmapFullPath(path);
                // An empty numbers picture means nothing was taken from the file, so the state
                // must equal the built-in one.
                if (label.BitmapNumbers().Width() == 0) {
                    EXPECT_TRUE(Take() == builtIn);
                } else {
                    // A picture that did load must give no glyph taller than the picture it was
                    // cut from.
                    for (int i = 0; i < kGlyphSlotCount; ++i)
                        EXPECT_LE(label.GlyphSlot(i).Height(), label.BitmapNumbers().Height());
                }
                // Emptying the numbers picture and then painting checks that Paint also runs in
                // that state.
                label.SetBitmapNumbers(Bitmap());
                EXPECT_GE(label.Paint().Width(), 0);
            }
        }
    }
}

} // namespace
} // namespace lumora
