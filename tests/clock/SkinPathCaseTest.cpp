#include "SkinPathCase.h"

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

} // namespace
} // namespace lumora
