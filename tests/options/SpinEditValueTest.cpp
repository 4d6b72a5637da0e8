/*
 * Checks the spin edit's pure helpers: reading text as an int with a fallback, clamping to a
 * range, stepping without overflow, and filtering typed characters.
 */
#include "SpinEditValue.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace lumora {
namespace {

TEST(SpinEditValue, TextReadsAsIntegerOrMinimum) {
    struct Case {
        std::string text;
        int expected;
    };
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"+7", 7},
        {"-13", -13},
        {"  15", 15},
        {"007", 7},
        {"400", 400}, // reading does not clamp
        {"", 5},
        {"-", 5},
        {"+", 5},
        {"12a", 5},
        {"1.5", 5},
        {"1 ", 5},
        {"--1", 5},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", 5},
        {"-2147483649", 5},
        {"99999999999999999999", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        // Text passes only as leading blanks, an optional sign and digits that fit an int;
        // anything else, including trailing blanks or overflow, gives the fallback 5.
        EXPECT_EQ(SpinTextValue(c.text, 5), c.expected);
    }
}

TEST(SpinEditValue, ClampHoldsRangeUnlessBoundsAreEqual) {
    EXPECT_EQ(ClampSpinValue(-1, 0, 400), 0);
    EXPECT_EQ(ClampSpinValue(0, 0, 400), 0);
    EXPECT_EQ(ClampSpinValue(400, 0, 400), 400);
    EXPECT_EQ(ClampSpinValue(401, 0, 400), 400);
    // When the bounds are equal the range counts as unset, and the value passes through unchanged.
    EXPECT_EQ(ClampSpinValue(-50, 7, 7), -50);
    EXPECT_EQ(ClampSpinValue(1000, 0, 0), 1000);
}

TEST(SpinEditValue, StepNeverOverflows) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    EXPECT_EQ(StepSpinValue(5, 1), 6);
    EXPECT_EQ(StepSpinValue(5, -10), -5);
    // Stepping saturates at the int limits instead of wrapping around.
    EXPECT_EQ(StepSpinValue(kMax, 1), kMax);
    EXPECT_EQ(StepSpinValue(kMin, -1), kMin);
}

TEST(SpinEditValue, TypedCharacters) {
    for (char32_t c : {U'0', U'5', U'9', U'+', U'-', U',', U'\b', U'\t', U'\x1b', U'\x03'}) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        // The second argument is the decimal separator, so a comma passes here and a dot passes
        // when given as the separator. Some control characters pass, while carriage return and
        // delete do not.
        EXPECT_TRUE(IsSpinEditChar(c, U','));
    }
    for (char32_t c : {U'\r', U'a', U'.', U' ', U'e', U'Ж', U'\x7f'}) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        EXPECT_FALSE(IsSpinEditChar(c, U','));
    }
    EXPECT_TRUE(IsSpinEditChar(U'.', U'.'));
}

} // namespace
} // namespace lumora
