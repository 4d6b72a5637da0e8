#include "GlyphCutter.h"
#include "DefaultNumbersBitmap.h"
#include "SkinFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumora {
namespace {

using test::CellColor;
using test::CellStrip;

TEST(BuiltInStrip, ElevenGreenCellsOnBlackWithAnEmptyLast) {
    const Bitmap strip = DefaultNumbersBitmap();
    ASSERT_EQ(strip.Width(), 99);
    ASSERT_EQ(strip.Height(), 13);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 99; ++x) {
            const Color c = strip.Pixel(x, y);
            EXPECT_TRUE(c == RGB(0, 0, 0) || c == RGB(0, 255, 0) || c == RGB(128, 128, 128));
            if (x >= 90) {
                EXPECT_EQ(c, RGB(0, 0, 0));
            }
        }
    // "8" lights all seven segments: its middle row is a full stroke, "0" has none there.
    EXPECT_EQ(strip.Pixel(8 * 9 + 4, 6), RGB(0, 255, 0));
    EXPECT_EQ(strip.Pixel(0 * 9 + 4, 6), RGB(0, 0, 0));
}

TEST(BuiltInStrip, CutAsClassicStripWithDrawnColonAndDot) {
    const GlyphSet set = BuiltInGlyphs();
    EXPECT_EQ(set.kind, skClassicStrip);
    EXPECT_EQ(set.interval, 3);
    for (int d = 0; d < 10; ++d) {
        EXPECT_EQ(set.glyphSlots[static_cast<std::size_t>(d)].Width(), 9);
        EXPECT_EQ(set.glyphSlots[static_cast<std::size_t>(d)].Height(), 13);
    }
    EXPECT_EQ(set.glyphSlots[kAmSlot].Width(), 0);
    EXPECT_EQ(set.glyphSlots[kPmSlot].Width(), 0);
    // Colon 4 x 13: cx = 2, d = 4, dots at rows 3-4 and 8-9, columns 1-3.
    const Bitmap& colon = set.glyphSlots[kColonSlot];
    ASSERT_EQ(colon.Width(), 4);
    ASSERT_EQ(colon.Height(), 13);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool lit = x >= 1 && x <= 3 && (y == 3 || y == 4 || y == 8 || y == 9);
            EXPECT_EQ(colon.Pixel(x, y), lit ? RGB(0, 255, 0) : RGB(0, 0, 0)) << x << "," << y;
        }
    // Dot: rows 9-11, columns 1-3.
    const Bitmap& dot = set.glyphSlots[kDotSlot];
    EXPECT_EQ(dot.Pixel(2, 10), RGB(0, 255, 0));
    EXPECT_EQ(dot.Pixel(2, 8), RGB(0, 0, 0));
    EXPECT_EQ(dot.Pixel(2, 12), RGB(0, 0, 0));
    EXPECT_EQ(set.glyphSlots[kBlankSlot], Bitmap(4, 13, RGB(0, 0, 0)));
}

TEST(ChooseSourceKind, ClassifiesByTheNumbersImage) {
    const Bitmap none;
    const Bitmap main(160, 60);
    struct Case {
        const char* name;
        Bitmap numbers;
        Bitmap text;
        Bitmap background;
        std::string comment;
        TSourceKind kind;
        int interval;
        int cellWidth;  // width of slot 0
        int colonWidth; // width of slot 10
        bool builtIn;   // the built-in strip replaced the image
    };
    const Case cases[] = {
        {"100 wide: ten cells", CellStrip(10, 10, 20), none, none, "", skTenCells, 0, 10, 5, false},
        {"110 wide: ten cells of 11", CellStrip(10, 11, 13), none, none, "", skTenCells, 0, 11, 5,
         false},
        {"99 x 13: classic", CellStrip(11, 9, 13), none, none, "", skClassicStrip, 3, 9, 4, false},
        {"88 wide: eleven with own colon", CellStrip(11, 8, 13), none, none, "", skElevenCells, 0,
         8, 8, false},
        {"95 wide: built-in", Bitmap(95, 13, 5), none, none, "", skClassicStrip, 3, 9, 4, true},
        {"empty: built-in", none, none, none, "", skClassicStrip, 3, 9, 4, true},
        {"player skin", CellStrip(11, 9, 13), Bitmap(155, 18), main, "", skPlayerSkin, 3, 9, 9,
         false},
        {"player numbers, other text size", CellStrip(11, 9, 13), Bitmap(150, 18), main, "",
         skElevenCells, 0, 9, 9, false},
        {"cell map", CellStrip(11, 9, 13), none, none, "11:0:9:18:27:36:45:54:63:72:81:90:94",
         skCellMap, 0, 9, 4, false},
        {"cell map count 0 ignored", CellStrip(10, 10, 13), none, none, "0:0:10", skTenCells, 0, 10,
         5, false},
        {"cell map count 15 ignored", CellStrip(10, 10, 13), none, none, "15:0:10", skTenCells, 0,
         10, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlyphSet set;
        set.interval = 77;
        // False only when the built-in strip stands in for a picture that fits no rule.
        EXPECT_EQ(ChooseSourceKind(set, c.numbers, c.text, c.background, c.comment),
                  !c.builtIn || c.numbers.Width() == 0);
        EXPECT_EQ(set.kind, c.kind);
        EXPECT_EQ(set.interval, c.interval);
        EXPECT_EQ(set.glyphSlots[0].Width(), c.cellWidth);
        EXPECT_EQ(set.glyphSlots[kColonSlot].Width(), c.colonWidth);
        EXPECT_EQ(set.sourceStrip == DefaultNumbersBitmap(), c.builtIn);
        if (!c.builtIn && c.kind != skCellMap) {
            // Each digit slot holds its own cell.
            for (int d = 0; d < 10; ++d)
                EXPECT_EQ(set.glyphSlots[static_cast<std::size_t>(d)].Pixel(c.cellWidth / 2, 5),
                          CellColor(d));
        }
    }
}

TEST(CutGlyphs, PlayerSkinUsesCellTenAsBlankAndColon) {
    GlyphSet set;
    ChooseSourceKind(set, CellStrip(11, 9, 13), Bitmap(155, 18), Bitmap(10, 10), {});
    ASSERT_EQ(set.kind, skPlayerSkin);
    EXPECT_EQ(set.glyphSlots[kColonSlot].Pixel(4, 5), CellColor(10));
    EXPECT_EQ(set.glyphSlots[kBlankSlot], set.glyphSlots[kColonSlot]);
    EXPECT_EQ(set.glyphSlots[kDotSlot].Width(), 4); // drawn
}

TEST(CutGlyphs, CellMapGivesMarkersAndDotOnlyWhenMapped) {
    struct Case {
        std::string comment;
        int colonW, amW, pmW, dotW;
        bool colonFromMap, dotFromMap;
    };
    // 14 cells of 6 pixels plus one: colon/markers/dot from the map when it reaches them.
    const Case cases[] = {
        {"10:0:6:12:18:24:30:36:42:48:54:60", 3, 0, 0, 3, false, false},
        {"11:0:6:12:18:24:30:36:42:48:54:60:63", 3, 0, 0, 3, true, false},
        // Twelve cells reach "a" but not "p": without both markers neither is kept.
        {"12:0:6:12:18:24:30:36:42:48:54:60:63:69", 3, 0, 0, 3, true, false},
        {"13:0:6:12:18:24:30:36:42:48:54:60:63:69:75", 3, 6, 6, 3, true, false},
        {"14:0:6:12:18:24:30:36:42:48:54:60:63:69:75:78", 3, 6, 6, 3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        GlyphSet set;
        ChooseSourceKind(set, CellStrip(14, 6, 12), {}, {}, c.comment);
        ASSERT_EQ(set.kind, skCellMap);
        EXPECT_EQ(set.glyphSlots[kColonSlot].Width(), c.colonW);
        EXPECT_EQ(set.glyphSlots[kAmSlot].Width(), c.amW);
        EXPECT_EQ(set.glyphSlots[kPmSlot].Width(), c.pmW);
        EXPECT_EQ(set.glyphSlots[kDotSlot].Width(), c.dotW);
        // Cell 10 starts at 60 = the first column of strip cell 10 (its frame).
        EXPECT_EQ(set.glyphSlots[kColonSlot].Pixel(0, 0) == test::FrameColor(10), c.colonFromMap);
        EXPECT_EQ(set.glyphSlots[kDotSlot].Pixel(0, 0) == test::FrameColor(12), c.dotFromMap);
        EXPECT_EQ(set.glyphSlots[kBlankSlot].Width(), 3);
    }
}

TEST(CutGlyphs, BrokenCellMapsGiveEmptyOrClampedCells) {
    // A map that gives at least one digit is cut by it, its cells clamped to the strip; one that
    // gives no digit at all is no cell map, and the strip is cut by its size (ten cells here).
    const struct {
        const char* comment;
        TSourceKind kind;
    } cases[] = {
        {"3:-100:1e9:5", skCellMap},
        {"1:0:1000000", skCellMap},
        {"9:0:1:2:3:4:5:6:7:8:9x", skCellMap},
        {"5", skTenCells},
        {"5:0", skTenCells},
        {"5:40:30:20:10:0", skTenCells},
        {"14:::::::", skTenCells},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comment);
        GlyphSet set;
        EXPECT_TRUE(ChooseSourceKind(set, CellStrip(10, 6, 12), {}, {}, c.comment));
        EXPECT_EQ(set.kind, c.kind);
        for (const Bitmap& slot : set.glyphSlots) {
            EXPECT_LE(slot.Width(), 60);
            EXPECT_LE(slot.Height(), 12);
        }
        EXPECT_GT(set.glyphSlots[0].Width() + set.glyphSlots[1].Width(), 0);
    }
    GlyphSet fewer;
    ChooseSourceKind(fewer, CellStrip(10, 6, 12), {}, {}, "3:0:6:12:18");
    EXPECT_EQ(fewer.glyphSlots[2].Width(), 6);
    EXPECT_EQ(fewer.glyphSlots[3].Width(), 0); // digits beyond the map stay empty
}

} // namespace
} // namespace lumora
