/*
 * Checks the UTF-8 and UTF-16 conversion helpers against two tables. Well-formed text must be
 * reported well-formed and convert both ways unchanged. Malformed bytes must be reported and
 * turned into U+FFFD replacements. Each row runs under SCOPED_TRACE, so a failure names its case.
 */
#include "WideText.h"

#include <gtest/gtest.h>

#include <string>

namespace lumora {
namespace {

struct RoundTrip {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

TEST(WideText, WellFormedTextConvertsBothWays) {
    const RoundTrip cases[] = {
        {"empty", "", u""},
        {"ascii", "SKINS/numbers.bmp", u"SKINS/numbers.bmp"},
        {"cyrillic", "\xD0\xA7\xD0\xB0\xD1\x81\xD1\x8B", u"\u0427\u0430\u0441\u044B"},
        {"three bytes", "\xE2\x82\xAC", u"\u20AC"},
        {"beyond the basic plane", "\xF0\x9F\x95\x90", u"\U0001F550"},
        {"unpaired high surrogate", "a\xED\xA0\x80z",
         std::u16string(u"a") + char16_t(0xD800) + u"z"},
        {"unpaired low surrogate", "\xED\xB0\x80", std::u16string(1, char16_t(0xDC00))},
        {"nul inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        // Unpaired surrogates count as well-formed here, so a name holding one still round-trips
        // byte for byte.
        EXPECT_TRUE(Utf8IsWellFormed(c.utf8));
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
    }
}

// In every row, each byte of a rejected sequence becomes its own U+FFFD, so the output follows the
// byte count: "truncated before ascii" turns its two leading bytes into two replacements and keeps
// the z.
TEST(WideText, MalformedBytesBecomeReplacementsAndAreReported) {
    const struct {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"stray continuation", "a\x80z", u"a\uFFFDz"},
        {"truncated sequence", "\xD0", u"\uFFFD"},
        {"truncated before ascii", "\xE2\x82z", u"\uFFFD\uFFFDz"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"windows-1251 name", "\xD7\xE0\xF1\xFB", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Utf8IsWellFormed(c.utf8));
        // Only the UTF-8 to UTF-16 direction is checked, because replacements cannot give back the
        // bytes they stand for.
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
    }
}

// Two encoded surrogates that form a pair would come back as one four-byte sequence: not the
// same name, so not well-formed.
TEST(WideText, EncodedSurrogatePairIsNotWellFormed) {
    EXPECT_FALSE(Utf8IsWellFormed("\xED\xA0\xBD\xED\xB5\x90"));
}

} // namespace
} // namespace lumora
