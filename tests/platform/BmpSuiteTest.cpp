// Runs the Windows bitmap reader over the BMP conformance corpus: every good file must match
// its reference picture; every questionable and bad file has a decision below.
#include "BmpReader.h"
#include "FileSystem.h"
#include "ImageComparison.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace lumora {
namespace {

// LUMORA_TESTDATA_DIR must be defined when the test is compiled, and the corpus is read from its
// bmpsuite folder.
const std::string kSuite = std::string(LUMORA_TESTDATA_DIR) + "/bmpsuite/";

enum class Verdict {
    Match,  // decodes and matches one of its references (the one named, if any)
    Refuse, // refused with a reason
    Decode, // decodes safely to the size in its header; no reference picture exists
};

// The tolerance defaults to 0, so a match must be exact unless a decision raises it.
struct Decision {
    Verdict verdict;
    const char* reference; // for Match: the alternative to match, or nullptr for any listed
    const char* why;
    int tolerance = 0; // allowed difference per sample
};

// Files outside g/: what the reader does with each, and why.
const std::map<std::string, Decision> kDecisions = {
    {"q/pal1p1.bmp", {Verdict::Match, nullptr, "a one-colour palette is fine"}},
    {"q/pal2.bmp", {Verdict::Match, nullptr, "2 bits per pixel costs nothing to support"}},
    {"q/pal2color.bmp", {Verdict::Match, nullptr, "as pal2"}},
    {"q/pal4rletrns.bmp", {Verdict::Match, "html/pal4rletrns-b.png", "skipped pixels are black"}},
    {"q/pal4rlecut.bmp", {Verdict::Match, "html/pal4rlecut-b.png", "skipped pixels are black"}},
    {"q/pal8rletrns.bmp", {Verdict::Match, "html/pal8rletrns-b.png", "skipped pixels are black"}},
    {"q/pal8rlecut.bmp", {Verdict::Match, "html/pal8rlecut-b.png", "skipped pixels are black"}},
    {"q/pal8offs.bmp", {Verdict::Match, nullptr, "the data offset is honoured"}},
    {"q/pal8oversizepal.bmp", {Verdict::Match, nullptr, "only the first 256 entries count"}},
    {"q/pal8os2-sz.bmp", {Verdict::Match, nullptr, "the file size field is not used"}},
    {"q/pal8os2-hs.bmp", {Verdict::Match, nullptr, "the reserved fields are not used"}},
    {"q/pal8os2sp.bmp", {Verdict::Match, nullptr, "the data offset ends a short palette"}},
    {"q/pal8os2v2.bmp", {Verdict::Match, nullptr, "OS/2 2.x header"}},
    {"q/pal8os2v2-16.bmp", {Verdict::Match, nullptr, "short OS/2 2.x header"}},
    {"q/pal8os2v2-sz.bmp", {Verdict::Match, nullptr, "the file size field is not used"}},
    {"q/pal8os2v2-40sz.bmp", {Verdict::Match, nullptr, "reads as a 40-byte Windows header"}},
    {"q/rgb24rle24.bmp", {Verdict::Refuse, nullptr, "OS/2 RLE24 is not a Windows format"}},
    {"q/pal1huffmsb.bmp", {Verdict::Refuse, nullptr, "OS/2 Huffman is not a Windows format"}},
    {"q/rgb16faketrns.bmp", {Verdict::Match, "html/rgb16.png", "unused bits are ignored"}},
    {"q/rgb16-231.bmp", {Verdict::Match, nullptr, "masks of any width are scaled"}},
    {"q/rgb16-3103.bmp", {Verdict::Match, nullptr, "masks of any width are scaled"}},
    {"q/rgba16-4444.bmp", {Verdict::Match, nullptr, "alpha is ignored"}},
    {"q/rgba16-5551.bmp", {Verdict::Match, nullptr, "alpha is ignored"}},
    {"q/rgba16-1924.bmp", {Verdict::Match, nullptr, "alpha is ignored"}},
    {"q/rgb24largepal.bmp", {Verdict::Match, nullptr, "the palette of a 24-bit file is unused"}},
    {"q/rgb24prof.bmp", {Verdict::Match, nullptr, "colour profiles are ignored"}},
    {"q/rgb24lprof.bmp", {Verdict::Match, nullptr, "colour profiles are ignored"}},
    {"q/rgb24jpeg.bmp", {Verdict::Refuse, nullptr, "embedded JPEG is for printers"}},
    {"q/rgb24png.bmp", {Verdict::Refuse, nullptr, "embedded PNG is for printers"}},
    {"q/rgb32h52.bmp", {Verdict::Match, nullptr, "masks in a 52-byte header"}},
    {"q/rgb32-xbgr.bmp", {Verdict::Match, nullptr, "masks in the high bits"}},
    {"q/rgb32fakealpha.bmp", {Verdict::Match, "html/rgb24.png", "unused bits are ignored"}},
    {"q/rgb32-111110.bmp",
     {Verdict::Match, nullptr, "the 8-bit reference is the source of the lossy 11-bit samples", 1}},
    {"q/rgb32-7187.bmp", {Verdict::Match, nullptr, "masks wider than 8 bits are scaled"}},
    {"q/rgba32-1.bmp", {Verdict::Match, nullptr, "alpha is ignored"}},
    {"q/rgba32-2.bmp", {Verdict::Match, nullptr, "alpha is ignored"}},
    {"q/rgba32-1010102.bmp", {Verdict::Match, nullptr, "alpha is ignored"}},
    {"q/rgba32-81284.bmp", {Verdict::Match, nullptr, "alpha is ignored"}},
    {"q/rgba32-61754.bmp", {Verdict::Match, nullptr, "alpha is ignored"}},
    {"q/rgba32abf.bmp", {Verdict::Match, nullptr, "BI_ALPHABITFIELDS reads like bit fields"}},
    {"q/rgba32h56.bmp", {Verdict::Match, nullptr, "masks in a 56-byte header"}},
    {"q/rgba64.bmp", {Verdict::Refuse, nullptr, "64-bit pixels are not a bitmap loader's"}},
    {"x/ba-bm.bmp", {Verdict::Refuse, nullptr, "an OS/2 bitmap array, not a bitmap file"}},
    {"b/badbitcount.bmp", {Verdict::Refuse, nullptr, "no such bit depth"}},
    {"b/badbitssize.bmp", {Verdict::Match, "html/pal1.png", "the image size field is unused"}},
    {"b/baddens1.bmp", {Verdict::Match, "html/pal1.png", "pixel density is ignored"}},
    {"b/baddens2.bmp", {Verdict::Match, "html/pal1.png", "pixel density is ignored"}},
    {"b/badfilesize.bmp", {Verdict::Match, "html/pal1.png", "the file size field is unused"}},
    {"b/badheadersize.bmp", {Verdict::Refuse, nullptr, "no header has 66 bytes"}},
    {"b/badpalettesize.bmp", {Verdict::Match, "html/pal8.png", "at most 256 entries are read"}},
    {"b/badplanes.bmp", {Verdict::Refuse, nullptr, "planes must be 1"}},
    {"b/badrle4.bmp", {Verdict::Decode, nullptr, "runs are clipped to the picture"}},
    {"b/badrle4bis.bmp", {Verdict::Decode, nullptr, "runs are clipped to the picture"}},
    {"b/badrle4ter.bmp", {Verdict::Decode, nullptr, "runs are clipped to the picture"}},
    {"b/badrle.bmp", {Verdict::Decode, nullptr, "runs are clipped to the picture"}},
    {"b/badrlebis.bmp", {Verdict::Decode, nullptr, "runs are clipped to the picture"}},
    {"b/badrleter.bmp", {Verdict::Decode, nullptr, "runs are clipped to the picture"}},
    {"b/badwidth.bmp", {Verdict::Refuse, nullptr, "negative width"}},
    {"b/pal8badindex.bmp", {Verdict::Decode, nullptr, "missing palette entries are black"}},
    {"b/reallybig.bmp", {Verdict::Refuse, nullptr, "over the size limit"}},
    {"b/rgb16-880.bmp", {Verdict::Match, "html/rgb16-880.png", "an empty mask gives 0"}},
    {"b/rletopdown.bmp", {Verdict::Refuse, nullptr, "RLE cannot be top-down"}},
    {"b/shortfile.bmp", {Verdict::Refuse, nullptr, "the pixel data is cut short"}},
};

// file is a path relative to the corpus folder, and references lists zero or more paths of
// reference pictures.
struct SuiteRow {
    std::string file;
    std::vector<std::string> references;
};

// Parses expected.tsv line by line and skips blank lines and lines starting with #. Each line
// gives the file, a header column that is read but not used, and the references separated by "|",
// where "-" means no reference. If the file cannot be opened, the result is empty.
std::vector<SuiteRow> ReadExpected() {
    std::vector<SuiteRow> rows;
    std::ifstream in(kSuite + "expected.tsv");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string file, header, expected;
        std::getline(fields, file, '\t');
        std::getline(fields, header, '\t');
        std::getline(fields, expected, '\t');
        SuiteRow row{file, {}};
        std::istringstream alternatives(expected);
        for (std::string ref; std::getline(alternatives, ref, '|');)
            if (ref != "-")
                row.references.push_back(ref);
        rows.push_back(row);
    }
    return rows;
}

TEST(BmpSuite, EveryFileDecodesOrIsRefusedAsDecided) {
    if (!DirectoryExists(kSuite))
        GTEST_SKIP() << "BMP conformance corpus not found at " << kSuite;
    const std::vector<SuiteRow> rows = ReadExpected();
    // The exact count catches a partial read, so a change to the corpus must update it.
    ASSERT_EQ(rows.size(), 90u) << "expected.tsv could not be read in full";
    for (const SuiteRow& row : rows) {
        SCOPED_TRACE(row.file);
        // Each file read is capped at 1 << 24 bytes, which is 16 MiB.
        const FileBytes file = ReadFileBytes(kSuite + row.file, 1 << 24);
        ASSERT_TRUE(file.Ok()) << file.error;
        const DecodedImage image = DecodeBmp(file.bytes);

        // Files under g/ must match one of their listed references. Every other file must have an
        // entry in kDecisions, or the test fails.
        Decision decision{Verdict::Match, nullptr, "a good file"};
        // rfind starting at position 0 works as a prefix test.
        if (row.file.rfind("g/", 0) != 0) {
            const auto found = kDecisions.find(row.file);
            ASSERT_NE(found, kDecisions.end()) << "no decision for this file";
            decision = found->second;
        }
        SCOPED_TRACE(decision.why);
        // A refusal is checked only through Ok() and an empty bitmap; the error text is not
        // compared.
        if (decision.verdict == Verdict::Refuse) {
            EXPECT_FALSE(image.Ok());
            EXPECT_TRUE(image.bitmap.Empty());
            continue;
        }
        ASSERT_TRUE(image.Ok()) << image.error;
        // For Decode files only the size is checked, and every such file in the table is expected
        // to be 127 by 64.
        if (decision.verdict == Verdict::Decode) {
            EXPECT_EQ(image.bitmap.Width(), 127);
            EXPECT_EQ(image.bitmap.Height(), 64);
            continue;
        }
        std::vector<std::string> references = row.references;
        // A reference named in the decision replaces the alternatives listed in expected.tsv.
        if (decision.reference != nullptr)
            references = {decision.reference};
        ASSERT_FALSE(references.empty());
        std::string mismatches;
        bool matched = false;
        // Every alternative is compared, and one empty difference is enough to pass. The
        // differences from all of them are collected for the failure message.
        for (const std::string& ref : references) {
            const std::string difference = test::CompareWithReference(
                image.bitmap, test::LoadPngReference(kSuite + ref), decision.tolerance);
            matched = matched || difference.empty();
            mismatches += ref + ": " + difference + "; ";
        }
        EXPECT_TRUE(matched) << mismatches;
    }
}

} // namespace
} // namespace lumora
