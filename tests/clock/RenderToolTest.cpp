/*
 * Runs the built lumora-clock-render through RunTool and checks its JSON report, the picture it
 * writes and its exit status. The status is 0 when a picture is written, even with a refused skin,
 * 1 when writing fails and 2 for rejected arguments. The written picture is compared with a
 * TLumoraLabel painted in this process at the same moment and gaps. Player skins are probed at
 * known main.bmp coordinates. RunInShell reaches cases a plain argument list cannot carry, and the
 * last tests call ParseRenderArguments, ParseMoment and JsonString directly. Each test gets its
 * own TempDir.
 */
#include "QtBitmap.h"
#include "RenderOptions.h"
#include "RenderReport.h"
#include "RendererRun.h"
#include "SkinFixtures.h"
#include "TLumoraLabel.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace lumora {
namespace {

using namespace test;

// Uses the same byte order as the Color values: red lowest, blue in the third byte.
QRgb Rgb(Color c) {
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

class RenderToolTest : public ::testing::Test {
protected:
    TempDir temp;
};

TEST_F(RenderToolTest, BuiltInDigitsAsTheMainWindowShowsThem) {
    const std::string png = temp.Path() + "clock.png";
    const ToolRun run = RunTool({"--at", "2026-12-07 14:13:20", "--json", "--out", Q(png)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject json = run.Json();
    // An empty skinPath with skClassicStrip marks the built-in digits used when no --skin is
    // given.
    EXPECT_EQ(json["skinPath"].toString(), "");
    EXPECT_EQ(json["sourceKind"].toString(), "skClassicStrip");
    EXPECT_EQ(json["interval"].toInt(), 3);
    EXPECT_EQ(json["value"].toString(), "14:13");
    // 58 x 19 is what the label below reaches with all four gaps set to 3, so the tool's default
    // gaps are 3.
    EXPECT_EQ(json["natural"].toArray(), (QJsonArray{58, 19}));
    EXPECT_EQ(json["backColor"].toInt(), 0);
    EXPECT_EQ(json["foreColor"].toInt(), 0x00FF00);
    const QJsonArray slotSizes = json["slots"].toArray();
    // Slot 10 holds the colon, as the colon column of the next test reads it; slot 11 is 0 x 0 for
    // the built-in strip.
    ASSERT_EQ(slotSizes.size(), 15);
    EXPECT_EQ(slotSizes[0].toArray(), (QJsonArray{9, 13}));
    EXPECT_EQ(slotSizes[10].toArray(), (QJsonArray{4, 13}));
    EXPECT_EQ(slotSizes[11].toArray(), (QJsonArray{0, 0}));
    EXPECT_EQ(slotSizes[14].toArray(), (QJsonArray{4, 13}));

    // The picture is the control's own, pixel for pixel.
    FixedTimeSource time(EncodeDateTime(2026, 12, 7, 14, 13, 20));
    TLumoraLabel label(time);
    label.SetLeftGap(3);
    label.SetRightGap(3);
    label.SetTopGap(3);
    label.SetBottomGap(3);
    const QImage expected = ToQImage(label.Paint());
    QImage written(Q(png));
    ASSERT_FALSE(written.isNull());
    // The PNG is converted to RGB32 before the compare because a decoded PNG may come back in
    // another format.
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), expected);
}

TEST_F(RenderToolTest, PlayerSkinShowsDigitsAndDateInPlace) {
    const std::string skin = temp.Subdir("Skin");
    WritePlayerSkin(skin);
    const std::string png = temp.Path() + "player.png";
    // --skin names the directory without its final separator, yet the report's skinPath is the
    // spelling with it that Subdir returned.
    const ToolRun run = RunTool({"--skin", Q(temp.Path() + "Skin"), "--at", "2026-01-01 09:05",
                                 "--date", "bottom", "--ampm", "--json", "--out", Q(png)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject json = run.Json();
    EXPECT_EQ(json["skinPath"].toString(), Q(skin));
    EXPECT_EQ(json["sourceKind"].toString(), "skPlayerSkin");
    // With --date bottom the picture grows from 19 to 29 rows for the date line, while the width
    // stays 58.
    EXPECT_EQ(json["natural"].toArray(), (QJsonArray{58, 29}));
    EXPECT_EQ(json["value"].toString(), "1.01 09:05");

    const QImage image = QImage(Q(png)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(58, 29));
    // main.bmp from (44, 23); boxes at x 48, 60, 78, 90, y 26: blank, 9, 0, 5.
    auto at = [&](int mx, int my) { return image.pixel(mx - 44, my - 23); };
    EXPECT_EQ(at(44, 23), Rgb(MainPixel(44, 23)));
    const int boxes[] = {48, 60, 78, 90};
    const int cells[] = {10, 9, 0, 5};
    for (int k = 0; k < 4; ++k) {
        // The point (x + 4, 32) inside each box shows the cell's fill, and the box corner (x, 26)
        // shows its frame.
        EXPECT_EQ(at(boxes[k] + 4, 32), Rgb(CellColor(cells[k]))) << k;
        EXPECT_EQ(at(boxes[k], 26), Rgb(FrameColor(cells[k]))) << k;
    }
    // Day " 1" at (61, 43), month "JAN" at (75, 43), 5 x 6 letters of text.bmp.
    EXPECT_EQ(at(61, 43), Rgb(TextCellColor(10, 2)));
    EXPECT_EQ(at(66 + 4, 43 + 5), Rgb(TextCellColor(1, 1)));
    EXPECT_EQ(at(75, 43), Rgb(TextCellColor(9, 0)));  // J
    EXPECT_EQ(at(80, 45), Rgb(TextCellColor(0, 0)));  // A
    EXPECT_EQ(at(89, 48), Rgb(TextCellColor(13, 0))); // N
    // Three 5-wide letters starting at x 75 end at 89, so x 90 already shows main.bmp.
    EXPECT_EQ(at(90, 43), Rgb(MainPixel(90, 43)));
}

TEST_F(RenderToolTest, SizesKindsAndColoursOfDigitPictures) {
    // The strips' cells match the slot 0 sizes expected below: 10 x 13 here, 8 x 13 for the
    // eleven-cell strip and 6 x 12 for the map.
    WriteFile(temp.Path() + "hundred.bmp", EncodeBmp(CellStrip(10, 10, 13)));
    WriteFile(temp.Path() + "eighty-eight.bmp", EncodeBmp(CellStrip(11, 8, 13)));
    WriteFile(temp.Path() + "ninety-five.bmp", EncodeBmp(Bitmap(95, 13, RGB(1, 2, 3))));
    // The second argument becomes the GIF's comment and turns the strip into a cell map whose
    // colon is narrower than its digits.
    WriteFile(temp.Path() + "map.gif",
              EncodeGif(CellStrip(14, 6, 12), "13:0:6:12:18:24:30:36:42:48:54:60:63:69:75"));
    struct Case {
        std::string skin;
        QStringList extra;
        const char* kind;
        int interval;
        QJsonArray slot0, colon;
        const char* value;
    };
    // A ten-cell strip's colon is 5 wide and an eleven-cell strip's is a full cell of 8. The plain
    // 95-wide picture and a missing file both report the built-in kind, interval and sizes.
    const Case cases[] = {
        {"hundred.bmp", {}, "skTenCells", 0, {10, 13}, {5, 13}, "14:13"},
        {"eighty-eight.bmp", {}, "skElevenCells", 0, {8, 13}, {8, 13}, "14:13"},
        {"ninety-five.bmp", {}, "skClassicStrip", 3, {9, 13}, {4, 13}, "14:13"},
        {"map.gif", {"--ampm"}, "skCellMap", 0, {6, 12}, {3, 12}, "02:13p"},
        {"map.gif", {"--ampm", "--date", "left"}, "skCellMap", 0, {6, 12}, {3, 12}, "7.12 02:13p"},
        {"missing.bmp", {}, "skClassicStrip", 3, {9, 13}, {4, 13}, "14:13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin + " " + c.extra.join(' ').toStdString());
        const ToolRun run = RunTool(
            QStringList{"--skin", Q(temp.Path() + c.skin), "--at", "2026-12-07 14:13", "--json"} +
            c.extra);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QJsonObject json = run.Json();
        EXPECT_EQ(json["sourceKind"].toString(), c.kind);
        EXPECT_EQ(json["interval"].toInt(), c.interval);
        EXPECT_EQ(json["value"].toString(), c.value);
        const QJsonArray slotSizes = json["slots"].toArray();
        EXPECT_EQ(slotSizes[0].toArray(), c.slot0);
        EXPECT_EQ(slotSizes[10].toArray(), c.colon);
    }
    // Colours come from the skin: CellStrip's digits sit on their own fill colour.
    const ToolRun run = RunTool({"--skin", Q(temp.Path() + "hundred.bmp"), "--json"});
    EXPECT_EQ(run.Json()["backColor"].toInt(), CellColor(1));
    EXPECT_EQ(run.Json()["foreColor"].toInt(), FrameColor(0));
}

TEST_F(RenderToolTest, BadArgumentsAndUnwritableOutputFail) {
    // Rejected here: an impossible day, text that is no moment, an unknown --date value, gap lists
    // of the wrong count or not numeric, an option without its value, an unknown or repeated
    // option, a value on a flag and an empty output name.
    const QStringList bad[] = {
        {"--at", "2026-02-30 10:00"},
        {"--at", "yesterday"},
        {"--date", "top"},
        {"--gaps", "1,2,3"},
        {"--gaps", "a,b,c,d"},
        {"--skin"},
        {"--frobnicate"},
        {"--json", "--json"},
        {"--ampm=yes"},
        {"--out", ""},
        // Margins the clock can never have.
        {"--gaps", "-1,3,3,3"},
        {"--gaps", "3,201,3,3"},
        {"--gaps", "3,3,2000000000,3"},
        {"--gaps", "3,3,3,99999999999"},
        {"--gaps", "-100,-100,-100,-100", "--out", "e.png"},
    };
    // Gaps run from 0 to 200: -1 and 201 fail here, while 200 parses in ParsesEveryOption.
    for (const QStringList& args : bad) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains("lumora-clock-render:"));
        EXPECT_TRUE(run.out.isEmpty());
    }
    // A directory that does not exist makes the write fail, giving exit 1 rather than the usage
    // status 2.
    const ToolRun unwritable = RunTool({"--out", Q(temp.Path() + "no/such/dir/x.png")});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_TRUE(unwritable.err.contains("cannot write"));
    // The gap list given with --out e.png was rejected before any picture was written, so no e.png
    // appears in the working directory.
    EXPECT_FALSE(QFile::exists(QStringLiteral("e.png")));

    const ToolRun help = RunTool({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* word :
         {"--skin", "--at", "--ampm", "--date", "--gaps", "--out", "--json", "--version"})
        EXPECT_TRUE(help.out.contains(word)) << word;

    const ToolRun version = RunTool({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // LUMORA_VERSION is a string literal joined to the expected text at compile time, and the tool
    // must print exactly that one line.
    EXPECT_EQ(version.out.toStdString(), "lumora-clock-render " LUMORA_VERSION "\n");
    // --version takes no value, so giving it one is a usage error.
    EXPECT_EQ(RunTool({"--version=1"}).exitCode, 2);
}

// A skin author learns why a skin was refused: in the report, and on standard error without
// --json. The exit status stays 0: the picture is drawn with what the clock would show.
TEST_F(RenderToolTest, ARefusedSkinSaysWhy) {
    const std::string t = temp.Path();
    WriteFile(t + "ten.bmp", EncodeBmp(CellStrip(10, 10, 16)));
    // BMP bytes under a .png name are still refused as "not a BMP or GIF", so the extension
    // decides.
    WriteFile(t + "picture.png", EncodeBmp(CellStrip(10, 10, 16)));
    WriteFile(t + "noise.bmp", {'n', 'o', 'i', 's', 'e'});
    const std::string digits = temp.Subdir("digits");
    // Every digit except 4 gets a file, so the directory lacks exactly one digit.
    for (int d = 0; d <= 9; ++d)
        if (d != 4)
            WriteFile(digits + std::to_string(d) + ".bmp", EncodeBmp(Bitmap(6, 9, CellColor(d))));
    const struct {
        std::string skin;
        QString fallback; // empty: the skin was used
    } cases[] = {
        {t + "ten.bmp", {}},
        {t + "tne.bmp", "file not found"},
        {digits, "a digit missing (4)"},
        {t + "picture.png", "not a BMP or GIF"},
        {t + "noise.bmp", "damaged or unreadable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin);
        const std::string png = t + "out.png";
        const ToolRun json = RunTool({"--skin", Q(c.skin), "--json", "--out", Q(png)});
        EXPECT_EQ(json.exitCode, 0);
        // The fallback key is present only when the skin was refused, and it holds the reason
        // text.
        EXPECT_EQ(json.Json().contains("fallback"), !c.fallback.isEmpty());
        EXPECT_EQ(json.Json()["fallback"].toString(), c.fallback);
        EXPECT_FALSE(json.err.contains("not used"));
        // The report's sizes are those of the picture written.
        const QImage written(Q(png));
        EXPECT_EQ(json.Json()["picture"].toArray(),
                  (QJsonArray{written.width(), written.height()}));
        // Even on fallback, the natural size reported equals the size of the picture written.
        EXPECT_EQ(json.Json()["natural"].toArray(), json.Json()["picture"].toArray());

        const ToolRun quiet = RunTool({"--skin", Q(c.skin), "--out", Q(png)});
        EXPECT_EQ(quiet.exitCode, 0);
        // Without --json the reason goes to standard error as one fixed line, and a skin that is
        // used leaves standard error empty.
        if (c.fallback.isEmpty())
            EXPECT_TRUE(quiet.err.isEmpty()) << quiet.err.toStdString();
        else
            EXPECT_EQ(QString::fromUtf8(quiet.err),
                      "lumora-clock-render: the skin was not used: " + c.fallback + "\n");
    }
}

// Runs the renderer through the shell, for what a QStringList cannot carry: a file size limit,
// bytes that are not UTF-8.
ToolRun RunInShell(const QString& script, const QStringList& args) {
    // sh -c gives the first word after the script to $0, so the script finds the tool as "$0" and
    // the test's arguments as "$1" onwards.
    return RunProgram(QStringLiteral("/bin/sh"),
                      QStringList{"-c", script, QStringLiteral(LUMORA_RENDER_TOOL)} + args);
}

TEST_F(RenderToolTest, FullDiskLeavesNoPictureAndFails) {
    // A file size limit of nothing fails every write as a full disk does.
    const std::string out = temp.Path() + "clock.png";
    const ToolRun full =
        RunInShell(QStringLiteral("ulimit -f 0; exec \"$0\" --out \"$1\""), {Q(out)});
    EXPECT_EQ(full.exitCode, 1) << full.err.toStdString();
    EXPECT_TRUE(full.err.contains("cannot write")) << full.err.toStdString();
    // Neither the picture nor any other entry, hidden ones included, remains in the directory
    // after the failed write.
    EXPECT_FALSE(QFile::exists(Q(out)));
    EXPECT_EQ(QDir(Q(temp.Path()))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());

    // Without the limit the same path is written, so the earlier failure came from the limit
    // alone.
    const ToolRun fine = RunTool({"--out", Q(out)});
    EXPECT_EQ(fine.exitCode, 0);
    EXPECT_FALSE(QImage(Q(out)).isNull());
}

TEST_F(RenderToolTest, ReportParsesWhateverBytesTheSkinPathHas) {
    // A skin path in another encoding: Latin-1 "é", a lone continuation byte, a cut sequence.
    const ToolRun run = RunInShell(
        QStringLiteral("exec \"$0\" --json --skin \"$(printf '/tmp/caf\\351/\\200x\\342\\202')\""),
        {});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(run.out, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    // Decoding and re-encoding as UTF-8 gives back the same bytes only if the report is valid
    // UTF-8.
    EXPECT_TRUE(QString::fromUtf8(run.out).toUtf8() == run.out) << "not UTF-8";
    // Each byte outside valid UTF-8 becomes the code point of the same value. The expected path
    // also ends in "/", which the argument lacks.
    EXPECT_EQ(doc.object().value("skinPath").toString(),
              QString::fromUtf8("/tmp/caf\u00e9/\u0080x\u00e2\u0082/"));

    struct Case {
        std::string text;
        std::string json;
    };
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"\xd0\xb6 \xf0\x9f\x95\x90", "\"\xd0\xb6 \xf0\x9f\x95\x90\""},
        {"\xc0\xaf", "\"\\u00c0\\u00af\""},                       // overlong "/"
        {"\xed\xa0\x80", "\"\\u00ed\\u00a0\\u0080\""},            // a surrogate
        {"\xf4\x90\x80\x80", "\"\\u00f4\\u0090\\u0080\\u0080\""}, // past U+10FFFF
        {"\"\\\n", "\"\\\"\\\\\\u000a\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

TEST(RenderArguments, ParsesEveryOption) {
    // Options take their values both as "--skin=/x/y" and as the following argument.
    const std::string_view args[] = {"--skin=/x/y", "--at",  "2024-02-29 23:59:58", "--ampm",
                                     "--date",      "left",  "--gaps=0,2,200,4",    "--out",
                                     "a.png",       "--json"};
    const RenderArguments parsed = ParseRenderArguments(args);
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    const RenderOptions& o = parsed.options;
    EXPECT_EQ(o.skin, "/x/y");
    EXPECT_EQ(o.at, EncodeDateTime(2024, 2, 29, 23, 59, 58));
    EXPECT_EQ(o.timeFormat, tfPMAM);
    EXPECT_EQ(o.dateFormat, dfLeft);
    EXPECT_EQ(o.gaps, (Gaps{0, 2, 200, 4}));
    EXPECT_EQ(o.out, "a.png");
    EXPECT_TRUE(o.json);
    // ParseMoment refuses a leap day outside a leap year, hour 24, second 60 and year 0, and
    // accepts the last minute of year 9999.
    EXPECT_FALSE(ParseMoment("2023-02-29 10:00"));
    EXPECT_FALSE(ParseMoment("2024-01-01 24:00"));
    EXPECT_FALSE(ParseMoment("2024-01-01 10:00:60"));
    EXPECT_FALSE(ParseMoment("0000-01-01 10:00"));
    EXPECT_TRUE(ParseMoment("9999-12-31 23:59"));
}

} // namespace
} // namespace lumora
