#include "CellMap.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(NumberField, FieldsAndConversion) {
    struct Case {
        int index;
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {1, "11:0:9:18", 11}, {3, "11:0:9:18", 9},
        {4, "11:0:9:18", 18}, {5, "11:0:9:18", -1}, // no such field
        {0, "11:0:9:18", -1},                       // fields count from 1
        {2, "::7:::8::", 8},                        // runs of separators are one break
        {1, "12px", 12},                            // trailing non-digits are dropped
        {2, "1:94\r\n", 94},                        // so is a line break
        {1, "2.5", 2.5},                            //
        {1, "-3", -3},                              //
        {1, " 4 ", 4},                              // blanks around the number
        {1, "1e2", 100},                            //
        {1, "x", -1},                               // does not convert
        {1, "abc5", -1},                            // leading garbage does not convert
        {1, "0x10", -1},                            // no hexadecimal
        {1, "nan", -1},                             //
        {1, "inf", -1},                             //
        {1, "1e999", -1},                           // overflow
        {1, "", -1},                                //
        {1, ":::", -1},                             //
        {1, "1,5", -1},                             // only "." is a decimal point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " #" + std::to_string(c.index));
        EXPECT_DOUBLE_EQ(NumberField(c.index, c.text, ':'), c.expected);
    }
}

TEST(CellMap, CountTruncatesAndCellsAreClamped) {
    EXPECT_EQ(CellMapCount("11:0:9"), 11);
    EXPECT_EQ(CellMapCount("3.9:0:1"), 3);
    EXPECT_EQ(CellMapCount("-2.5"), -2);
    EXPECT_EQ(CellMapCount("1e30"), 1000000000);
    EXPECT_EQ(CellMapCount("none"), -1);

    const char* map = "4:0:9:18:10:200";
    EXPECT_EQ(CellMapCell(map, 0, 30, 13), (Rect{0, 0, 9, 13}));
    EXPECT_EQ(CellMapCell(map, 1, 30, 13), (Rect{9, 0, 18, 13}));
    EXPECT_EQ(CellMapCell(map, 2, 30, 13), (Rect{18, 0, 18, 13})); // decreasing: empty
    EXPECT_EQ(CellMapCell(map, 3, 30, 13), (Rect{10, 0, 30, 13})); // beyond the strip: clamped
    EXPECT_EQ(CellMapCell(map, 4, 30, 13), (Rect{30, 0, 30, 13})); // missing boundary: empty
    EXPECT_EQ(CellMapCell("2:-5:4:x", 0, 30, 13), (Rect{0, 0, 4, 13}));
    EXPECT_EQ(CellMapCell("2:-5:4:x", 1, 30, 13), (Rect{4, 0, 4, 13}));
}

TEST(CellMap, OnlyAMapThatGivesADigitIsOne) {
    const struct {
        const char* comment;
        bool isMap;
    } cases[] = {
        {"11:0:9:18:27:36:45:54:63:72:81:90:94", true},
        {"1:0:9", true},
        {"3:5:5:5:9", true}, // cells 0 and 1 empty, cell 2 a digit
        {"14:0:6:12:18:24:30:36:42:48:54:60:63:69:75:80", true},
        {"1st try", false},
        {"10 digits by Bob", false},
        {"2 cells:9:9:9", false},       // every digit cell empty
        {"12:0:5:5", true},             // cell 0 spans columns 0 to 4
        {"0:0:9", false},               // no cells
        {"15:0:9:18", false},           // too many cells
        {"Made with an editor", false}, // no number at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comment);
        EXPECT_EQ(IsCellMap(c.comment, 100, 12), c.isMap);
    }
    // A boundary past the strip's edge is clamped: nothing is left of the cell.
    EXPECT_FALSE(IsCellMap("1:100:120", 100, 12));
    EXPECT_FALSE(IsCellMap("1:0:9", 100, 0));
}

} // namespace
} // namespace lumora
