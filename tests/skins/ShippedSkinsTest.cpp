/*
 * Checks the shipped skins against the expected.tsv table. The table must name exactly the skins
 * found in the SKINS folder, and together they must cover all four kinds of own skin, with at
 * least two having marker glyphs. Each skin must then load in a TLumoraLabel at a fixed time
 * showing 14:13, with the listed kind, size and colours.
 */
#include "GlyphColors.h"
#include "SkinCatalogue.h"
#include "TLumoraLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace lumora {
namespace {

// One line of expected.tsv, written by skins/generate.py: what each shipped skin is meant to
// be at 14:13 with margins of one pixel.
struct ShippedSkin {
    std::string name;
    std::string kind;
    int width = 0;
    int height = 0;
    // Colours are held as 0x00BBGGRR, the form ParseColor produces.
    Color back = 0;
    Color ink = 0;
    bool markers = false;
};

// "#rrggbb" as a colour 0x00BBGGRR.
Color ParseColor(const std::string& text) {
    const unsigned long rgb = std::stoul(text.substr(1), nullptr, 16);
    // "#102030" is read as 0x102030 and rearranged to 0x00302010, putting red in the low byte.
    return static_cast<Color>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

std::vector<ShippedSkin> ReadExpected() {
    // A missing file yields an empty list, which the first test catches with its lower bound of
    // 12.
    std::ifstream in(LUMORA_SKINS_SOURCE "/expected.tsv");
    std::vector<ShippedSkin> skins;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        ShippedSkin s;
        std::string back, ink, markers;
        // Fields are separated by whitespace. Only the exact text "yes" in the last field means
        // the skin has markers.
        fields >> s.name >> s.kind >> s.width >> s.height >> back >> ink >> markers;
        s.back = ParseColor(back);
        s.ink = ParseColor(ink);
        s.markers = markers == "yes";
        skins.push_back(s);
    }
    return skins;
}

TSourceKind KindOf(const std::string& name) {
    if (name == "ten-cells")
        return skTenCells;
    if (name == "eleven-cells")
        return skElevenCells;
    if (name == "cell-map")
        return skCellMap;
    if (name == "digit-files")
        return skDigitFiles;
    // Returns a kind no row expects, so the caller's comparison fails as well.
    ADD_FAILURE() << "unknown kind " << name;
    return skClassicStrip;
}

int Brightness(Color c) {
    // Sum of the three channels, from 0 to 765.
    return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF);
}

const std::string kShipped = LUMORA_SKINS_SOURCE "/SKINS";

TEST(ShippedSkins, TheTableNamesEveryShippedSkinAndNothingElse) {
    const std::vector<ShippedSkin> expected = ReadExpected();
    ASSERT_GE(expected.size(), 12u);
    std::set<std::string> named;
    for (const ShippedSkin& s : expected)
        named.insert(JoinSkinPath(kShipped, s.name));
    // Comparing both the sets and the sizes also catches a skin that is listed twice.
    const std::vector<std::string> listed = CollectSkinCandidates("", SkinFolders{kShipped});
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), named);
    EXPECT_EQ(listed.size(), expected.size());
}

TEST(ShippedSkins, TogetherTheyUseEveryKindOfOwnSkin) {
    std::set<std::string> kinds;
    int markers = 0;
    for (const ShippedSkin& s : ReadExpected()) {
        kinds.insert(s.kind);
        markers += s.markers;
    }
    EXPECT_EQ(kinds,
              (std::set<std::string>{"ten-cells", "eleven-cells", "cell-map", "digit-files"}));
    EXPECT_GE(markers, 2);
}

// Each skin loads as the kind it is drawn for, at its size, with its background as the clock's
// background and a stroke colour that stands out from it (the colour of drawn colons and dots).
TEST(ShippedSkins, EachLoadsAsItsKindWithItsSizeAndColours) {
    const FixedTimeSource time(EncodeDateTime(2026, 12, 7, 14, 13));
    for (const ShippedSkin& s : ReadExpected()) {
        SCOPED_TRACE(s.name);
        TLumoraLabel label(time);
        label.SetBitmapFullPath(JoinSkinPath(kShipped, s.name));
        EXPECT_EQ(label.SourceKind(), KindOf(s.kind));
        EXPECT_EQ(label.Value(), "14:13");
        EXPECT_EQ(label.NaturalWidth(), s.width);
        EXPECT_EQ(label.NaturalHeight(), s.height);
        EXPECT_EQ(label.BackColor(), s.back);
        const int inkContrast = Brightness(s.ink) - Brightness(s.back);
        const int foreContrast = Brightness(label.ForeColor()) - Brightness(s.back);
        // The foreground must lie on the same side of the background as the ink, and at least half
        // as far from it. For a background of brightness 30 and an ink of 630, the foreground
        // needs at least 330.
        EXPECT_GE(foreContrast * (inkContrast > 0 ? 1 : -1), std::abs(inkContrast) / 2)
            << "fore " << std::hex << label.ForeColor();
        // Slots 0 to 10 must all have a glyph.
        for (int slot = 0; slot <= 10; ++slot)
            EXPECT_GT(label.GlyphSlot(slot).Width(), 0) << "slot " << slot;

        // The 12-hour form needs both marker glyphs.
        label.SetTimeFormat(tfPMAM);
        // The 12-hour form appears only when both markers exist; otherwise the label keeps the
        // 24-hour text.
        EXPECT_EQ(label.Value(), s.markers ? "02:13p" : "14:13");
    }
}

} // namespace
} // namespace lumora
