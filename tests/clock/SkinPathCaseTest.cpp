#include "SkinPathCase.h"

#include "SkinPath.h"

#include "ScratchDirectory.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using test::ScratchDirectory;

TEST(SkinPathCase, AStoredPathIsFoundNameByNameWithoutRegardToCase) {
    ScratchDirectory d;
    d.Write("Skins/red.bmp", "BM");
    d.Write("Skins/Neon/0.bmp", "BM");
    d.Write("Skins/Twin/a.gif", "GIF");  // Twin and TWIN both exist: the exact name wins
    d.Write("Variants/Blue.gif", "GIF"); // no exact name: the first variant in byte order
    d.Write("Variants/BLUE.gif", "GIF");
    d.Write("Variants/blue.GIF", "GIF");
    d.MakeDir("Skins/TWIN");
    d.Write("Skins/Weird[1]*?.bmp", "BM"); // wildcard characters are plain letters here
    const std::string root = d.Path();
    struct Case {
        std::string stored;
        std::string found;
    };
    const Case cases[] = {
        {root + "/SKINS/RED.BMP", root + "/Skins/red.bmp"},
        {root + "/skins/red.bmp", root + "/Skins/red.bmp"},
        {root + "/Skins/red.bmp", root + "/Skins/red.bmp"},
        {root + "/SKINS/NEON/", root + "/Skins/Neon/"},
        {root + "/SKINS/NEON", root + "/Skins/Neon"},
        {root + "/skins//neon/", root + "/Skins/Neon/"},
        {root + "/SKINS/Twin/A.GIF", root + "/Skins/Twin/a.gif"},
        // "TWIN" comes first of the variants of "twin"; its missing file is not sought in "Twin".
        {root + "/SKINS/twin/A.GIF", root + "/SKINS/twin/A.GIF"},
        {root + "/skins/TWIN/", root + "/Skins/TWIN/"}, // exists as written below the first name
        {root + "/VARIANTS/blue.gif", root + "/Variants/BLUE.gif"},
        {root + "/variants/Blue.gif", root + "/Variants/Blue.gif"},
        {root + "/SKINS/WEIRD[1]*?.BMP", root + "/Skins/Weird[1]*?.bmp"},
        {root + "/SKINS/./RED.BMP", root + "/Skins/./red.bmp"},
        // Nothing to find: the path stays as written, so that loading it fails as before.
        {root + "/SKINS/GREEN.BMP", root + "/SKINS/GREEN.BMP"},
        {root + "/Skins/red.bmp/x", root + "/Skins/red.bmp/x"},
        {root + "/nowhere/RED.BMP", root + "/nowhere/RED.BMP"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(FindSkinPathIgnoringCase(c.stored), c.found);
    }
}

TEST(SkinPathCase, SkinFilesPreferTheExactNameThenTheFirstInByteOrder) {
    ScratchDirectory d;
    const std::string exact = d.MakeDir("exact");
    d.Write("exact/NUMBERS.BMP", "BM");
    d.Write("exact/numbers.bmp", "BM");
    d.Write("exact/Numbers.bmp", "BM");
    const std::string variants = d.MakeDir("variants");
    d.Write("variants/numbers.BMP", "BM");
    d.Write("variants/Numbers.bmp", "BM");
    d.Write("variants/0b.gif", "GIF");
    d.Write("variants/0a.GIF", "GIF");
    EXPECT_EQ(FindSkinFile(exact, "numbers.bmp"), exact + "/numbers.bmp");
    EXPECT_EQ(FindSkinFile(exact + "/", "numbers.bmp"), exact + "/numbers.bmp");
    EXPECT_EQ(FindSkinFile(variants, "numbers.bmp"), variants + "/Numbers.bmp");
    EXPECT_EQ(FindSkinFile(variants, "0*.gif"), variants + "/0a.GIF");
    EXPECT_EQ(FindSkinFile(variants, "main.bmp"), std::nullopt);
    EXPECT_EQ(FindSkinFile(d / "missing", "main.bmp"), std::nullopt);
    EXPECT_EQ(FindNameIgnoringCase(variants, "NUMBERS.BMP"), "Numbers.bmp");
    EXPECT_EQ(FindNameIgnoringCase(variants, "a/b"), std::nullopt);
    EXPECT_EQ(FindNameIgnoringCase(variants, ""), std::nullopt);
}

TEST(SkinPathCase, PathsCompareWithoutRegardToLetterCase) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"/Skins/Red.BMP", "/skins/red.bmp", true},
        {"Часы Ёлка Ѓ", "чАСЫ ёЛКА ѓ", true},       // Cyrillic, Ѐ to Џ included
        {"Ѡ Ҋ Ӂ Ӏ Ԯ", "ѡ ҋ ӂ ӏ ԯ", true}, // the Cyrillic pairs and Ӏ
        {"ΆΈΉΊΌΎΏ ΑΣΩ ΪΫ", "άέήίόύώ ασω ϊϋ", true}, // Greek
        {"ς", "Σ", true},                           // final sigma
        {"ÀÉÎÕÜÞ", "àéîõüþ", true},                 // Latin-1
        {"ĀĲĹŊŸŹŽ", "āĳĺŋÿźž", true},               // Latin Extended-A
        {"×", "÷", false},                          // signs, no letters
        {"İ", "i̇", false},                          // no Turkish rules
        {"ı", "I", false},
        {"ſ", "s", false},
        {"\xC1\xC2", "\xE1\xE2", false}, // bytes that are no UTF-8 compare as bytes
        {"\xD0", "\xD0", true},
        {"Ab", "Abc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(SameSkinPath(c.a, c.b), c.same);
        EXPECT_EQ(SameSkinPath(c.b, c.a), c.same);
    }
}

// A folder renamed in case only keeps its skin for letters beyond ASCII too.
TEST(SkinPathCase, LettersBeyondAsciiAreFoundWithoutRegardToCase) {
    ScratchDirectory d;
    d.Write("ЧАСЫ/Циферки.gif", "GIF");
    d.Write("Ωρολόγιο/Ψηφία.bmp", "BM");
    d.Write("Zürich Œuvre/Łódź Ÿ.bmp", "BM");
    d.Write("raw\xC1\xC2/red.bmp", "BM"); // a name that is no UTF-8: its bytes stand as they are
    const std::string root = d.Path();
    struct Case {
        std::string stored;
        std::string found;
    };
    const Case cases[] = {
        {root + "/Часы/циферки.GIF", root + "/ЧАСЫ/Циферки.gif"},
        {root + "/часы/ЦИФЕРКИ.gif", root + "/ЧАСЫ/Циферки.gif"},
        {root + "/ΩΡΟΛΌΓΙΟ/ψηφία.bmp", root + "/Ωρολόγιο/Ψηφία.bmp"},
        {root + "/zÜrich œUVRE/łÓdŹ ÿ.BMP", root + "/Zürich Œuvre/Łódź Ÿ.bmp"},
        {root + "/RAW\xC1\xC2/RED.BMP", root + "/raw\xC1\xC2/red.bmp"},
        // Other bytes in the same places name other files.
        {root + "/raw\xE1\xE2/red.bmp", root + "/raw\xE1\xE2/red.bmp"},
        {root + "/ЧАСЬ/Циферки.gif", root + "/ЧАСЬ/Циферки.gif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(FindSkinPathIgnoringCase(c.stored), c.found);
    }
}

} // namespace
} // namespace lumora
