#include "Texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace lumora {
namespace {

TEST(TextTable, EveryTextHasItsNameAndATextInEveryLanguage) {
    const auto table = TextTable();
    ASSERT_EQ(table.size(), kTextCount);
    std::set<std::string_view> keys;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const TextRow& row = table[i];
        SCOPED_TRACE(std::string(row.key));
        EXPECT_EQ(static_cast<std::size_t>(row.id), i);
        EXPECT_FALSE(row.key.empty());
        EXPECT_TRUE(keys.insert(row.key).second) << "named twice";
        for (std::size_t column = 0; column < kLanguageCount; ++column) {
            SCOPED_TRACE(std::string(kLanguageCodes[column]));
            EXPECT_FALSE(row.text[column].empty()) << "no text";
            // Blanks around a frame's title are deliberate; elsewhere a blank at either end is
            // a slip that shifts a control's text.
            if (!row.key.ends_with("Frame")) {
                EXPECT_NE(row.text[column].front(), ' ');
                EXPECT_NE(row.text[column].back(), ' ');
            }
        }
    }
}

// An English text with a Cyrillic letter would be a Russian word left untranslated.
TEST(TextTable, EnglishTextsHoldNoCyrillic) {
    for (const TextRow& row : TextTable()) {
        const std::string_view english = row.text[static_cast<std::size_t>(Language::en)];
        // Cyrillic letters are U+0400 to U+04FF: lead bytes 0xD0 to 0xD3 in UTF-8.
        for (const char c : english) {
            const auto byte = static_cast<unsigned char>(c);
            EXPECT_FALSE(byte >= 0xD0 && byte <= 0xD3) << row.key << ": " << english;
        }
    }
}

// Both columns carry the same placeholders and the same number of accelerators, so that a
// text never loses an argument or a keyboard shortcut in translation.
TEST(TextTable, ColumnsAgreeOnPlaceholdersAndAccelerators) {
    const auto marks = [](std::string_view text) {
        std::string found;
        for (std::size_t i = 0; i + 1 < text.size(); ++i) {
            if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9')
                found += text[i + 1];
            if (text[i] == '&' && text[i + 1] != ' ')
                found += '&';
        }
        std::sort(found.begin(), found.end());
        return found;
    };
    for (const TextRow& row : TextTable()) {
        SCOPED_TRACE(std::string(row.key));
        for (std::size_t column = 1; column < kLanguageCount; ++column)
            EXPECT_EQ(marks(row.text[column]), marks(row.text[0]));
    }
}

TEST(TextTable, LooksUpByIdNameAndLanguage) {
    EXPECT_EQ(Text(TextId::MenuExit, Language::ru), "&Выход");
    EXPECT_EQ(Text(TextId::MenuExit, Language::en), "E&xit");
    EXPECT_EQ(TextKey(TextId::MenuExit), "MenuExit");
    EXPECT_EQ(FindText("MenuExit"), TextId::MenuExit);
    EXPECT_EQ(FindText("menuexit"), std::nullopt);
    EXPECT_EQ(Text(TextId::Count, Language::ru), "");
    EXPECT_EQ(TextKey(TextId::Count), "");

    const Language before = TextLanguage();
    SetTextLanguage(Language::en);
    EXPECT_EQ(Text(TextId::MenuOptions), "&Options...");
    SetTextLanguage(Language::ru);
    EXPECT_EQ(Text(TextId::MenuOptions), "&Параметры...");
    SetTextLanguage(before);
}

TEST(FormatText, ReplacesNumberedPlaceholders) {
    const struct {
        std::string_view pattern;
        std::string expected;
    } cases[] = {
        {"%1, %2 %3 %4", "a, b c d"},
        {"%2-%1", "b-a"},
        {"%1%1", "aa"},
        {"100%", "100%"},
        {"%%1", "%a"},
        {"%9 and %0", "%9 and %0"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern));
        EXPECT_EQ(FormatText(c.pattern, {"a", "b", "c", "d"}), c.expected);
    }
}

} // namespace
} // namespace lumora
