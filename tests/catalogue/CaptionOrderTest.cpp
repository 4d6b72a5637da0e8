#include "CaptionOrder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace lumora {
namespace {

// Captions in the order the list shows them. "\xC1\xE0\xED\xE0\xED" is "Банан" in the
// single-byte Cyrillic code page (not valid UTF-8).
const std::vector<std::string> kOrdered = {
    "!bang",
    "#hash",
    "(paren",
    "<none>",
    "_under",
    "~tilde",
    "\xC2\xAB"
    "quote\xC2\xBB", // «quote»: symbols outside ASCII still come before digits
    "0zero",
    "1",
    "10",
    "2",
    "9lives",
    "a",
    "A",
    "\xC3\xA1", // á
    "ab",
    "aB",
    "Ab",
    "Aqua Chrome Deluxe",
    "b1",
    "b10",
    "b2",
    "Black Glass Edition",
    "black-glass", // the hyphen is ignored: "blackglass"
    "Classic Green LCD",
    "coop",
    "co-op", // equal letters: without the hyphen first, then by case
    "Coop",
    "dont",
    "don't",
    "Ocean",
    "\xC3\x96lfarbe", // Ölfarbe sorts with O
    "Opal",
    "Zz",
    "\xCE\xB1\xCE\xB2\xCE\xB3",                         // αβγ: Greek after Latin
    "\xD0\x90\xD0\xBA\xD0\xB2\xD0\xB0",                 // Аква
    "\xC1\xE0\xED\xE0\xED",                             // Банан, single-byte
    "\xD0\x91\xD0\xB5\xD1\x80\xD1\x91\xD0\xB7\xD0\xB0", // Берёза
    "\xD0\x95\xD0\xBB\xD1\x8C",                         // Ель
    "\xD1\x91\xD0\xBB\xD0\xBA\xD0\xB0",                 // ёлка: ё after е
    "\xD0\xB6\xD1\x83\xD0\xBA",                         // жук
    "\xD0\xAF\xD0\xB1\xD0\xBB\xD0\xBE\xD0\xBA\xD0\xBE", // Яблоко
};

TEST(CaptionOrder, EveryPairKeepsTheListedOrder) {
    for (std::size_t i = 0; i < kOrdered.size(); ++i) {
        for (std::size_t j = 0; j < kOrdered.size(); ++j) {
            SCOPED_TRACE(kOrdered[i] + " | " + kOrdered[j]);
            EXPECT_EQ(CaptionLess(kOrdered[i], kOrdered[j]), i < j);
        }
    }
}

TEST(CaptionOrder, KeysHoldNoNulAndDifferForDifferentCaptions) {
    // Invalid UTF-8 of every kind falls back to the single-byte reading, and captions that
    // differ only in bytes the order ignores still get different keys.
    const std::vector<std::string> captions = {
        "",         "\x80", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
        "\xE2\x82", "a-b",  "ab",       "a'b",          "A\xCC\x81",
        "\xC3\x81", "\x01", "x\xFFy",   "\xD0",         "\xEF\xBF\xBF"};
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const std::string key = CaptionSortKey(captions[i]);
        SCOPED_TRACE(i);
        EXPECT_EQ(key.find('\0'), std::string::npos);
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(key, CaptionSortKey(captions[j])) << j;
    }
}

TEST(CaptionOrder, TheSameUnderEveryLocale) {
    // The order reads no locale: switching the program's locale changes nothing.
    std::vector<std::string> keys;
    for (const std::string& c : kOrdered)
        keys.push_back(CaptionSortKey(c));
    for (const char* name : {"C.UTF-8", "ru_RU.UTF-8", "en_US.UTF-8", "ru_RU.CP1251"}) {
        if (std::setlocale(LC_ALL, name) == nullptr)
            continue;
        SCOPED_TRACE(name);
        for (std::size_t i = 0; i < kOrdered.size(); ++i)
            EXPECT_EQ(CaptionSortKey(kOrdered[i]), keys[i]);
    }
    std::setlocale(LC_ALL, "C");
}

} // namespace
} // namespace lumora
