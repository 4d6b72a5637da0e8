/*
 * Tests the text form of the settings in both directions: FormatRegistryText writes RegistryData
 * as a regedit-style file, and ParseRegistryText reads text back into data. Parsing also yields a
 * fatal error for text that is not settings at all, and a list of numbered bad lines. Most checks
 * are round trips: written data must parse back equal. Lines the parser cannot read are kept at
 * their place and written back unchanged. Key and value names compare regardless of case, and keys
 * are written in tree order.
 */
#include "RegistryText.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

constexpr const char* kUser = "HKEY_CURRENT_USER\\Software\\Quillbeck";

// One value of each kind the format must carry: plain text, text with quotes and backslashes, a
// default value, a dword, text with line breaks or control characters, binary data holding a zero
// byte, expandable text, and a key with no values.
RegistryData Sample() {
    RegistryData d;
    d.SetValue(std::string(kUser) + "\\Options", "ShowDate", RegistryValue::Text("1"));
    d.SetValue(std::string(kUser) + "\\Options", "CurrentSkin",
               RegistryValue::Text("/home/me/Skins \"Metal\"\\x/"));
    d.SetValue(std::string(kUser) + "\\Options", "", RegistryValue::Text("default"));
    d.SetValue(std::string(kUser) + "\\Common", "Count", RegistryValue::Dword(0x1f));
    d.SetValue(std::string(kUser) + "\\Common", "Lines", RegistryValue::Text("a\nb\r\nc"));
    // A file name may hold control characters: kept as text, never read as binary data.
    d.SetValue(std::string(kUser) + "\\Common", "Odd", RegistryValue::Text("/skins/\x06\ta"));
    d.SetValue(std::string(kUser) + "\\Common", "Raw",
               RegistryValue{kRegBinary, std::string("\x00\xff\x10", 3), 0});
    d.SetValue(std::string(kUser) + "\\Common", "Path", RegistryValue{kRegExpandSz, "%HOME%", 0});
    d.CreateKey("HKEY_CURRENT_USER\\Software\\Empty");
    return d;
}

TEST(RegistryText, WritesRegeditLayout) {
    RegistryData d;
    d.SetValue(std::string(kUser) + "\\Options", "ShowDate", RegistryValue::Text("1"));
    d.SetValue(std::string(kUser) + "\\Options", "", RegistryValue::Text("C:\\a \"b\""));
    d.SetValue(std::string(kUser), "Mask", RegistryValue::Dword(31));
    // A header, then each key as a bracketed line followed by a blank line. The parent key comes
    // before its child, and "@" before named values. A dword is written as eight hex digits (31 →
    // 0000001f), and backslashes and quotes are escaped.
    EXPECT_EQ(FormatRegistryText(d), "REGEDIT4\n"
                                     "\n"
                                     "[HKEY_CURRENT_USER\\Software\\Quillbeck]\n"
                                     "\"Mask\"=dword:0000001f\n"
                                     "\n"
                                     "[HKEY_CURRENT_USER\\Software\\Quillbeck\\Options]\n"
                                     "@=\"C:\\\\a \\\"b\\\"\"\n"
                                     "\"ShowDate\"=\"1\"\n"
                                     "\n");
}

TEST(RegistryText, EverythingWrittenReadsBackUnchanged) {
    const RegistryData d = Sample();
    const std::string text = FormatRegistryText(d);
    const RegistryParseResult back = ParseRegistryText(text);
    ASSERT_TRUE(back.Ok()) << back.error << "\n" << text;
    // Equality covers every type and byte, including the value-less key.
    EXPECT_TRUE(back.data == d) << text;
    // Line breaks inside a text never split a value over lines.
    EXPECT_NE(text.find("\"Lines\"=hex(01):61,0a,62,0d,0a,63,00"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Odd\"=hex(01):"), std::string::npos) << text;
}

TEST(RegistryText, NamesIgnoreCaseAndKeysSortAsATree) {
    RegistryData d;
    d.SetValue("HKEY_CURRENT_USER\\A B", "x", RegistryValue::Text("1"));
    d.SetValue("HKEY_CURRENT_USER\\A\\B", "x", RegistryValue::Text("2"));
    // "a" names the same key as "A B"'s neighbour "A", and "X" the same value as "x": the fourth
    // write replaces the third, leaving 3 values.
    d.SetValue("HKEY_CURRENT_USER\\a", "X", RegistryValue::Text("3"));
    d.SetValue("HKEY_CURRENT_USER\\A", "x", RegistryValue::Text("4"));
    ASSERT_NE(d.FindValue("hkey_current_user\\A", "X"), nullptr);
    EXPECT_EQ(d.FindValue("hkey_current_user\\A", "X")->data, "4");
    EXPECT_EQ(d.ValueCount(), 3u);
    EXPECT_TRUE(d.KeyExists("HKEY_CURRENT_USER"));
    // A trailing backslash does not name the key.
    EXPECT_FALSE(d.KeyExists("HKEY_CURRENT_USER\\A\\"));
    const std::string text = FormatRegistryText(d);
    // The key keeps the spelling "a" from its first creation.
    const auto a = text.find("[HKEY_CURRENT_USER\\a]");
    const auto ab = text.find("[HKEY_CURRENT_USER\\A\\B]");
    const auto aSpace = text.find("[HKEY_CURRENT_USER\\A B]");
    // Tree order puts A\B right after A and before "A B", although a plain string sort would put
    // the space (0x20) before the backslash (0x5C).
    EXPECT_LT(a, ab);
    EXPECT_LT(ab, aSpace);
    // Deleting a key removes its subkeys and their values too.
    EXPECT_TRUE(d.DeleteKey("HKEY_CURRENT_USER\\A"));
    EXPECT_FALSE(d.KeyExists("HKEY_CURRENT_USER\\A\\B"));
    EXPECT_TRUE(d.KeyExists("HKEY_CURRENT_USER\\A B"));
    EXPECT_EQ(d.ValueCount(), 1u);
}

TEST(RegistryText, ReadsHandWrittenFiles) {
    struct Case {
        const char* what;
        std::string text;
    };
    const std::string body = "[HKEY_CURRENT_USER\\Software\\Quillbeck\\Options]\n"
                             "\"LeftGap\"=\"7\"\n";
    // Each variant must yield exactly one value, LeftGap = "7". The last case deletes the value
    // with "=-" and the whole subtree with "[-…]", then writes it again.
    const Case cases[] = {
        {"plain", "REGEDIT4\n\n" + body},
        {"CRLF", "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Quillbeck\\Options]\r\n"
                 "\"LeftGap\"=\"7\"\r\n"},
        {"byte order mark", "\xEF\xBB\xBFREGEDIT4\n" + body},
        {"version 5 header", "Windows Registry Editor Version 5.00\n" + body},
        {"comments and blanks", "REGEDIT4\n; my settings\n\n  \n" + body + "; end\n\n"},
        {"spaces around =", "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Quillbeck\\Options]\n"
                            "  \"LeftGap\" = \"7\"  \n"},
        {"no final line break",
         "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Quillbeck\\Options]\n\"LeftGap\"=\"7\""},
        {"trailing key backslash",
         "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Quillbeck\\Options\\]\n\"LeftGap\"=\"7\"\n"},
        {"removed then written again",
         "REGEDIT4\n" + body + "\"LeftGap\"=-\n[-HKEY_CURRENT_USER\\Software]\n" + body},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RegistryParseResult r = ParseRegistryText(c.text);
        ASSERT_TRUE(r.Ok()) << r.error;
        const RegistryValue* v =
            r.data.FindValue("HKEY_CURRENT_USER\\Software\\Quillbeck\\Options", "leftgap");
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(*v, RegistryValue::Text("7"));
        EXPECT_EQ(r.data.ValueCount(), 1u);
    }
}

TEST(RegistryText, ReadsHexDataOverLinesAndUtf16Files) {
    // A backslash at the end of hex data continues it on the next, indented line. hex(2) is
    // expandable text whose closing zero is dropped, hex(4) a little-endian dword (1f,00,00,00 →
    // 31), and "hex:" with nothing after it empty binary data.
    const RegistryParseResult r = ParseRegistryText(
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Lumora.File\\DefaultIcon]\n"
        "@=hex(2):2f,6f,70,74,\\\n   2f,70,2c,30,00\n"
        "\"n\"=hex(4):1f,00,00,00\n"
        "\"b\"=hex:\n");
    ASSERT_TRUE(r.Ok()) << r.error;
    const std::string key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Lumora.File\\DefaultIcon";
    EXPECT_EQ(*r.data.FindValue(key, ""), (RegistryValue{kRegExpandSz, "/opt/p,0", 0}));
    EXPECT_EQ(*r.data.FindValue(key, "n"), RegistryValue::Dword(31));
    EXPECT_EQ(*r.data.FindValue(key, "b"), (RegistryValue{kRegBinary, "", 0}));

    // Version 5 files as the registry editor saves them: UTF-16LE with a byte order mark, and
    // hex(2) texts in UTF-16 too.
    std::u16string wide = u"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n"
                          u"\"Имя\"=\"значение\"\r\n\"e\"=hex(2):41,00,42,00,00,00\r\n";
    // Little-endian byte order mark, then each UTF-16 code unit split into its low byte and then
    // its high byte.
    std::string bytes = "\xFF\xFE";
    for (char16_t c : wide) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    const RegistryParseResult w = ParseRegistryText(bytes);
    ASSERT_TRUE(w.Ok()) << w.error;
    // The wide name and text must come back in the same narrow encoding as the expected literals.
    EXPECT_EQ(*w.data.FindValue("HKEY_CURRENT_USER\\K", "Имя"), RegistryValue::Text("значение"));
    EXPECT_EQ(*w.data.FindValue("HKEY_CURRENT_USER\\K", "e"),
              (RegistryValue{kRegExpandSz, "AB", 0}));
}

TEST(RegistryText, KeepsLinesItDoesNotUnderstandAndReadsTheRest) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t badLine;
        std::string kept;
    };
    const std::string k = "REGEDIT4\n[HKEY_CURRENT_USER\\K]\n";
    // Each case gives the number of the first bad line and the text that must be kept for it,
    // verbatim.
    const Case cases[] = {
        {"no header", "hello\n[HKEY_CURRENT_USER\\K]\n\"a\"=\"b\"\n", 1, "hello"},
        {"header further down", "\nREGEDIT4\n", 1, "REGEDIT4"},
        {"other header", "REGEDIT5\n", 1, "REGEDIT5"},
        {"value before a key", "REGEDIT4\n\"a\"=\"b\"\n", 2, "\"a\"=\"b\""},
        {"stray text", k + "hello\n", 3, "hello"},
        {"open key header", "REGEDIT4\n[HKEY_CURRENT_USER\\K\n", 2, "[HKEY_CURRENT_USER\\K"},
        {"empty key part", "REGEDIT4\n[HKEY_CURRENT_USER\\\\K]\n", 2, "[HKEY_CURRENT_USER\\\\K]"},
        {"empty key", "REGEDIT4\n[]\n", 2, "[]"},
        {"unclosed name", k + "\"a=\"b\"\n", 3, "\"a=\"b\""},
        {"unclosed text", k + "\"a\"=\"b\n", 3, "\"a\"=\"b"},
        {"text then junk", k + "\"a\"=\"b\" x\n", 3, "\"a\"=\"b\" x"},
        {"no equals", k + "\"a\" \"b\"\n", 3, "\"a\" \"b\""},
        {"unknown type", k + "\"a\"=qword:1\n", 3, "\"a\"=qword:1"},
        {"long dword", k + "\"a\"=dword:000000001\n", 3, "\"a\"=dword:000000001"},
        {"bad dword", k + "\"a\"=dword:0000001g\n", 3, "\"a\"=dword:0000001g"},
        {"empty dword", k + "\"a\"=dword:\n", 3, "\"a\"=dword:"},
        {"bad hex byte", k + "\"a\"=hex:1,2g\n", 3, "\"a\"=hex:1,2g"},
        {"long hex byte", k + "\"a\"=hex:123\n", 3, "\"a\"=hex:123"},
        {"dangling comma", k + "\"a\"=hex:12,\n", 3, "\"a\"=hex:12,"},
        {"bad hex type", k + "\"a\"=hex(123):00\n", 3, "\"a\"=hex(123):00"},
        {"short hex dword", k + "\"a\"=hex(4):01,02\n", 3, "\"a\"=hex(4):01,02"},
        {"continued past the end", k + "\"a\"=hex:01,\\\n", 3, "\"a\"=hex:01,\\"},
        {"whole data continued past the end", k + "\"a\"=hex:0\\", 3, "\"a\"=hex:0\\"},
        {"continued into a blank line", k + "\"a\"=hex:0,\\\n\n\"b\"=\"c\"\n", 3, "\"a\"=hex:0,\\"},
        {"bad continuation", k + "\"a\"=hex:01,\\\n  zz\n", 3, "\"a\"=hex:01,\\\n  zz"},
        {"continued outside a key", "REGEDIT4\n\"a\"=hex:01,\\\n  zz\n", 2,
         "\"a\"=hex:01,\\\n  zz"},
        {"continued twice", k + "\"a\"=hex:01,\\\r\n\\\n", 3, "\"a\"=hex:01,\\\r\n\\"},
        // One carriage return before the break belongs to the break; another is the line's own.
        {"carriage return of its own", k + "stray\r\r\n", 3, "stray\r\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RegistryParseResult r = ParseRegistryText(c.text);
        ASSERT_TRUE(r.Ok()) << r.error;
        ASSERT_FALSE(r.badLines.empty());
        EXPECT_EQ(r.badLines.front().line, c.badLine) << r.badLines.front().reason;
        EXPECT_FALSE(r.badLines.front().reason.empty());
        const std::string written = FormatRegistryText(r.data);
        // The kept text must stand between line breaks in the written file, exactly as read.
        EXPECT_NE(written.find("\n" + c.kept + "\n"), std::string::npos) << written;
        // Written back, the kept line is read as it was, and kept again.
        const RegistryParseResult again = ParseRegistryText(written);
        ASSERT_TRUE(again.Ok());
        EXPECT_FALSE(again.badLines.empty());
        // A second parse and format gives the same text again, so kept lines never drift.
        EXPECT_EQ(FormatRegistryText(again.data), written);
    }
}

TEST(RegistryText, BadLinesStayWhereTheyStoodAmongTheValues) {
    const std::string text = "REGEDIT4\n\n"
                             "[HKEY_CURRENT_USER\\S\\Options]\n"
                             "\"AutoRun\"=\"0\"\n"
                             "\"Broken\"=hex:zz\n"
                             "\"LeftGap\"=\"7\"\n"
                             "[HKEY_CURRENT_USER\\S\\Bad\n"
                             "\"Lost\"=\"x\"\n"
                             "[HKEY_CURRENT_USER\\S\\Z]\n"
                             "\"TopGap\"=\"9\"\r\n"
                             "garbage ; here\r\n";
    const RegistryParseResult r = ParseRegistryText(text);
    ASSERT_TRUE(r.Ok());
    // Bad lines: 5 is broken hex, 7 an unclosed key header, 8 a value with no valid key above it,
    // 11 stray text.
    ASSERT_EQ(r.badLines.size(), 4u);
    EXPECT_EQ(r.badLines[0].line, 5u);
    EXPECT_EQ(r.badLines[1].line, 7u);
    EXPECT_EQ(r.badLines[2].line, 8u);
    EXPECT_EQ(r.badLines[3].line, 11u);
    EXPECT_EQ(*r.data.FindValue("HKEY_CURRENT_USER\\S\\Options", "AutoRun"),
              RegistryValue::Text("0"));
    EXPECT_EQ(*r.data.FindValue("HKEY_CURRENT_USER\\S\\Options", "LeftGap"),
              RegistryValue::Text("7"));
    EXPECT_EQ(*r.data.FindValue("HKEY_CURRENT_USER\\S\\Z", "TopGap"), RegistryValue::Text("9"));

    RegistryData changed = r.data;
    changed.SetValue("HKEY_CURRENT_USER\\S\\Options", "ShowDate", RegistryValue::Text("1"));
    // The new value goes after the last good value of its key. Bad lines stay among their
    // neighbours, CRLF breaks become LF, and a blank line still closes each key.
    EXPECT_EQ(FormatRegistryText(changed), "REGEDIT4\n\n"
                                           "[HKEY_CURRENT_USER\\S\\Options]\n"
                                           "\"AutoRun\"=\"0\"\n"
                                           "\"Broken\"=hex:zz\n"
                                           "\"LeftGap\"=\"7\"\n"
                                           "\"ShowDate\"=\"1\"\n"
                                           "[HKEY_CURRENT_USER\\S\\Bad\n"
                                           "\"Lost\"=\"x\"\n"
                                           "\n"
                                           "[HKEY_CURRENT_USER\\S\\Z]\n"
                                           "\"TopGap\"=\"9\"\n"
                                           "garbage ; here\n"
                                           "\n");
}

TEST(RegistryText, AFileWithoutItsFirstLineIsReadAllTheSame) {
    const RegistryParseResult r = ParseRegistryText("[HKEY_CURRENT_USER\\K]\n\"a\"=\"b\"\n");
    ASSERT_TRUE(r.Ok());
    ASSERT_EQ(r.badLines.size(), 1u);
    EXPECT_EQ(r.badLines[0].line, 1u);
    EXPECT_EQ(*r.data.FindValue("HKEY_CURRENT_USER\\K", "a"), RegistryValue::Text("b"));
    // Written back, the file gains its header, so the second parse finds no bad lines.
    const RegistryParseResult again = ParseRegistryText(FormatRegistryText(r.data));
    EXPECT_TRUE(again.badLines.empty());
    EXPECT_EQ(again.data, r.data);
}

TEST(RegistryText, RefusesWhatIsNoSettingsTextAtAll) {
    struct Case {
        const char* what;
        std::string text;
        const char* errorPart;
    };
    const Case cases[] = {
        {"zero bytes", std::string(64, '\0'), "binary"},
        {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20), "binary"},
        {"control characters",
         "\x7f"
         "ELF\x02\x01\x01",
         "binary"},
        {"utf-16 with zero characters",
         std::string("\xFF\xFE"
                     "R\0\0\0",
                     6),
         "binary"},
        {"too large", "REGEDIT4\n" + std::string(kMaxRegistryTextBytes, ';'), "larger"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RegistryParseResult r = ParseRegistryText(c.text);
        EXPECT_FALSE(r.Ok());
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
        // A refused text yields no keys at all, not a partial read.
        EXPECT_TRUE(r.data.Keys().empty());
    }
    // The parser's error text must leave saying what the file is not to the caller.
    for (const Case& c : cases)
        EXPECT_EQ(ParseRegistryText(c.text).error.find("not a settings text"), std::string::npos)
            << "the caller says what the file is not";
    // An empty text is valid and simply has no settings.
    const RegistryParseResult empty = ParseRegistryText("");
    EXPECT_TRUE(empty.Ok());
    EXPECT_TRUE(empty.badLines.empty());
}

TEST(RegistryText, StrayControlByteMakesOnlyItsLineUnreadable) {
    const std::string key = "HKEY_CURRENT_USER\\Software\\Quillbeck\\Options";
    const std::string head = "REGEDIT4\n\n[" + key + "]\n\"ShowDate\"=\"1\"\n";
    const std::string tail = "\"TopGap\"=\"7\"\n";
    struct Case {
        const char* what;
        std::string text;
        std::size_t badLine;
    };
    const Case cases[] = {
        {"a zero byte in a name", head + std::string("\"Left\0Gap\"=\"5\"\n", 15) + tail, 5},
        {"a \\x01 in a value",
         head +
             "\"CurrentSkin\"=\"/skins/\x01"
             "z/\"\n" +
             tail,
         5},
        {"a line of zeros", head + std::string(40, '\0') + "\n" + tail, 5},
        {"no header, one stray byte",
         "[" + key + "]\n\"ShowDate\"=\"1\"\n\"A\x02\"=\"x\"\n" + tail + "; " +
             std::string(40, '-') + "\n",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RegistryParseResult r = ParseRegistryText(c.text);
        ASSERT_TRUE(r.Ok()) << r.error;
        ASSERT_FALSE(r.badLines.empty());
        EXPECT_EQ(r.badLines.back().line, c.badLine);
        // The good lines on both sides of the bad one must still be read.
        for (const auto& [name, value] : {std::pair{"ShowDate", "1"}, {"TopGap", "7"}}) {
            const RegistryValue* read = r.data.FindValue(key, name);
            ASSERT_NE(read, nullptr) << name;
            EXPECT_EQ(*read, RegistryValue::Text(value));
        }
        // Written back with the unread line as it stood, and read the same again.
        const std::string written = FormatRegistryText(r.data);
        const RegistryParseResult again = ParseRegistryText(written);
        ASSERT_TRUE(again.Ok()) << again.error;
        EXPECT_EQ(again.data, r.data);
        EXPECT_EQ(FormatRegistryText(again.data), written);
    }
}

} // namespace
} // namespace lumora
