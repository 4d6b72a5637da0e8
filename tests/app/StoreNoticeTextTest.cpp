/*
 * Checks the two renderings of a settings-store notice: StoreNoticeText, the box text in a chosen
 * language, and StoreNoticeLogLine, the single English line for standard error. Both tests walk
 * the same table from Cases(), where each entry pairs a notice with fragments that its Russian and
 * English box texts must contain. Adding a notice kind therefore means adding one entry to that
 * table.
 */
#include "StoreNoticeText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumora {
namespace {

// The scan looks at single bytes, so a stray byte from 0xD0 to 0xD3 in invalid UTF-8 also counts;
// an empty string gives false.
bool HasCyrillic(const std::string& text) {
    // Cyrillic letters are U+0400 to U+04FF: lead bytes 0xD0 to 0xD3 in UTF-8.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0xD0 && byte <= 0xD3)
            return true;
    }
    return false;
}

// This is a plain substring search, not a word match, so "read" is also found inside a longer word
// such as "unread".
bool HasLatinWord(const std::string& text, const std::string& word) {
    return text.find(word) != std::string::npos;
}

const std::string kPath = "/home/u/.config/quillbeck/user.reg";

struct NoticeCase {
    const char* name;
    StoreNotice notice;
    std::vector<std::string> russian; // parts the Russian box text holds
    std::vector<std::string> english; // parts the English box text holds
};

// In the "more lines than kept" case, five lines are listed but lineCount is 9, so both texts must
// report the 4 lines beyond the list. Cases without a reason leave it empty, which turns off the
// reason checks in both tests.
std::vector<NoticeCase> Cases() {
    using Kind = StoreNotice::Kind;
    return {
        {"one line",
         {.kind = Kind::LinesUnread,
          .path = kPath,
          .lines = {5},
          .lineCount = 1,
          .reason = "unexpected text"},
         {"Строку 5 файла настроек " + kPath},
         {"Line 5 of the settings file " + kPath}},
        {"two lines",
         {.kind = Kind::LinesUnread,
          .path = kPath,
          .lines = {4, 6},
          .lineCount = 2,
          .reason = "control characters"},
         {"Строки 4, 6 файла настроек " + kPath},
         {"Lines 4, 6 of the settings file " + kPath}},
        {"more lines than kept",
         {.kind = Kind::LinesUnread, .path = kPath, .lines = {1, 2, 3, 4, 5}, .lineCount = 9},
         {"Строки 1, 2, 3, 4, 5 и ещё 4 файла"},
         {"Lines 1, 2, 3, 4, 5 and 4 more of"}},
        {"moved aside",
         {.kind = Kind::MovedAside,
          .path = kPath,
          .movedTo = kPath + ".broken-1",
          .reason = "binary data"},
         {kPath, "переименован в " + kPath + ".broken-1"},
         {kPath, "moved to " + kPath + ".broken-1"}},
        {"cannot move aside",
         {.kind = Kind::CannotMoveAside, .path = kPath, .reason = "binary data; Permission denied"},
         {"Файл настроек " + kPath, "Переименовать"},
         {"The settings file " + kPath, "moved aside"}},
        {"unreadable",
         {.kind = Kind::Unreadable, .path = kPath, .reason = "Permission denied"},
         {"Файл настроек " + kPath + " прочитать не удалось"},
         {"The settings file " + kPath + " could not be read"}},
        {"read-only",
         {.kind = Kind::ReadOnly, .path = kPath},
         {"Файл настроек " + kPath + " доступен только для чтения"},
         {"The settings file " + kPath + " is read-only"}},
    };
}

// The box speaks the user's language throughout: no English words of the store's own reason in
// a Russian box, no Russian in an English one.
TEST(StoreNoticeText, TheBoxSpeaksTheChosenLanguage) {
    for (const NoticeCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::string russian = StoreNoticeText(c.notice, Language::ru);
        const std::string english = StoreNoticeText(c.notice, Language::en);
        EXPECT_TRUE(HasCyrillic(russian)) << russian;
        EXPECT_FALSE(HasCyrillic(english)) << english;
        for (const char* word : {"settings", "file", "could", "read"})
            EXPECT_FALSE(HasLatinWord(russian, word)) << russian;
        // The store's reason is English text of its own: neither box may quote it, while the log
        // line checked below must quote it.
        if (!c.notice.reason.empty()) {
            EXPECT_FALSE(HasLatinWord(russian, c.notice.reason)) << russian;
            EXPECT_FALSE(HasLatinWord(english, c.notice.reason)) << english;
        }
        // Neither text may contain a '%' character, whichever notice kind or fields it was built
        // from.
        EXPECT_EQ(russian.find('%'), std::string::npos) << russian;
        EXPECT_EQ(english.find('%'), std::string::npos) << english;
        for (const std::string& part : c.russian)
            EXPECT_NE(russian.find(part), std::string::npos) << russian << "\nlacks " << part;
        for (const std::string& part : c.english)
            EXPECT_NE(english.find(part), std::string::npos) << english << "\nlacks " << part;
    }
}

// Standard error keeps one English line with the reason, for a terminal or the session log.
TEST(StoreNoticeText, TheLogLineIsEnglishWithTheReason) {
    for (const NoticeCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::string line = StoreNoticeLogLine(c.notice);
        EXPECT_FALSE(HasCyrillic(line)) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_NE(line.find(c.english.front()), std::string::npos) << line;
        if (!c.notice.reason.empty()) {
            // The reason appears in parentheses, for example "(unexpected text)" in the one-line
            // case.
            EXPECT_NE(line.find("(" + c.notice.reason + ")"), std::string::npos) << line;
        }
    }
}

} // namespace
} // namespace lumora
