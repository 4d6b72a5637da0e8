// Runs the GIF reader over the GIF conformance corpus: the first frame of every file must
// match its reference pixels and comment; files without a reference, and the few this reader
// refuses on purpose, have a decision below.
#include "FileSystem.h"
#include "GifReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace lumora {
namespace {

const std::string kSuite = std::string(LUMORA_TESTDATA_DIR) + "/gifsuite/test-suite/";

// Files the reader refuses, and why; every other file with a reference must match it.
const std::map<std::string, const char*> kRefused = {
    {"zero-width", "no image"},
    {"zero-height", "no image"},
    {"zero-size", "no image"},
    {"no-data", "no image: nothing to show as a picture"},
    {"max-width", "65535 pixels is over the side limit"},
    {"max-height", "65535 pixels is over the side limit"},
    {"max-size", "over the side limit"},
    {"invalid-code", "a code not yet in the table"},
    {"invalid-colors", "a pixel outside the colour table"},
    {"overflow-codes", "minimum code size 12"},
    {"overflow-codes-max", "minimum code size 255"},
};

// Animations without graphic control extensions: readers that animate them show each image in
// turn, but with no control extension to end a frame, all the images compose the one picture,
// which is the suite's last frame.
const std::map<std::string, std::string> kComposedWhole = {
    {"animation-no-delays", "frame3"},
    {"gif87a-animation", "frame3"},
};

// The keys of a test's description of a test's description.
std::map<std::string, std::string> ReadConf(const std::string& name) {
    std::map<std::string, std::string> keys;
    std::ifstream in(kSuite + name + ".conf");
    std::string line, section;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '[') {
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        const std::size_t eq = line.find(" = ");
        if (eq == std::string::npos) {
            const std::size_t bare = line.find(" =");
            if (bare != std::string::npos)
                keys[section + "." + line.substr(0, bare)] = "";
            continue;
        }
        keys[section + "." + line.substr(0, eq)] = line.substr(eq + 3);
    }
    return keys;
}

// The comment as written in the description: between single quotes, with \x00 for NUL.
std::string ExpectedComment(std::string quoted) {
    if (quoted.size() < 2)
        return {};
    quoted = quoted.substr(1, quoted.size() - 2);
    std::string text;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        if (quoted.compare(i, 4, "\\x00") == 0) {
            text += '\0';
            i += 3;
        } else {
            text += quoted[i];
        }
    }
    return text;
}

Color ParseHexColor(const std::string& hex) {
    const unsigned long v = std::stoul(hex.substr(1), nullptr, 16);
    return RGB(static_cast<int>(v >> 16), static_cast<int>(v >> 8), static_cast<int>(v));
}

TEST(GifSuite, FirstFramesAndCommentsMatchTheReferences) {
    if (!DirectoryExists(kSuite))
        GTEST_SKIP() << "GIF conformance corpus not found at " << kSuite;
    std::ifstream list(kSuite + "TESTS");
    std::vector<std::string> names;
    for (std::string name; std::getline(list, name);)
        if (!name.empty())
            names.push_back(name);
    ASSERT_EQ(names.size(), 84u) << "TESTS could not be read in full";

    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::map<std::string, std::string> conf = ReadConf(name);
        const FileBytes file = ReadFileBytes(kSuite + conf["config.input"], 1 << 24);
        ASSERT_TRUE(file.Ok()) << file.error;
        const DecodedImage image = DecodeGif(file.bytes);

        if (const auto refused = kRefused.find(name); refused != kRefused.end()) {
            SCOPED_TRACE(refused->second);
            EXPECT_FALSE(image.Ok());
            EXPECT_TRUE(image.bitmap.Empty());
            continue;
        }
        ASSERT_TRUE(image.Ok()) << image.error;
        EXPECT_EQ(image.comment, ExpectedComment(conf["config.comment"]));
        const int width = std::stoi(conf["config.width"]);
        const int height = std::stoi(conf["config.height"]);
        ASSERT_EQ(image.bitmap.Width(), width);
        ASSERT_EQ(image.bitmap.Height(), height);

        // Uncovered and transparent pixels show the background colour, or black without one.
        const Color background =
            conf.count("config.background") ? ParseHexColor(conf["config.background"]) : 0;
        if (conf["config.frames"].empty()) {
            // No reference: the plain-text file still holds a valid all-black image.
            ASSERT_EQ(name, "plain-text");
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(image.bitmap.Pixel(x, y), 0) << x << "," << y;
            continue;
        }
        const auto composed = kComposedWhole.find(name);
        const std::string frame = composed != kComposedWhole.end() ? composed->second : "frame0";
        std::ifstream rgbaFile(kSuite + conf[frame + ".pixels"], std::ios::binary);
        const std::vector<char> rgba((std::istreambuf_iterator<char>(rgbaFile)),
                                     std::istreambuf_iterator<char>());
        ASSERT_EQ(rgba.size(), static_cast<std::size_t>(width) * height * 4);
        std::string firstDifference;
        for (int y = 0; y < height && firstDifference.empty(); ++y)
            for (int x = 0; x < width && firstDifference.empty(); ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
                const auto sample = [&](std::size_t i) {
                    return static_cast<std::uint8_t>(rgba[at + i]);
                };
                const Color expected =
                    sample(3) == 0 ? background : RGB(sample(0), sample(1), sample(2));
                if (image.bitmap.Pixel(x, y) != expected)
                    firstDifference = "pixel (" + std::to_string(x) + "," + std::to_string(y) +
                                      ") is " + std::to_string(image.bitmap.Pixel(x, y)) +
                                      ", expected " + std::to_string(expected);
            }
        EXPECT_EQ(firstDifference, "");
    }
}

} // namespace
} // namespace lumora
