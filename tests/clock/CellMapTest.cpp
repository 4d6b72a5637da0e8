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

} // namespace
} // namespace lumora
