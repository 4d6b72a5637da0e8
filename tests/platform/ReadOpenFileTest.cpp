#include "ReadOpenFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace lumora {
namespace {

// A file whose content is `content` whatever size its status gave, read at most `chunk` bytes
// at a time; `failAt` makes the read starting at that offset fail.
struct FakeFile {
    std::string content;
    std::size_t chunk = 3;
    std::size_t failAt = std::string::npos;
    std::size_t offset = 0;

    ReadChunk operator()(std::uint8_t* p, std::size_t n) {
        if (offset == failAt)
            return {0, "device gone"};
        const std::size_t got = std::min({n, chunk, content.size() - offset});
        std::memcpy(p, content.data() + offset, got);
        offset += got;
        return {got, {}};
    }
};

std::string Text(const FileBytes& read) {
    return std::string(read.bytes.begin(), read.bytes.end());
}

// The file may change between its status and its reading: what is read counts, up to the cap.
TEST(ReadOpenFile, ReadsWhatTheFileHoldsNowButNeverPastTheCap) {
    const struct {
        const char* name;
        long long statusSize;
        std::string content;
        std::size_t cap;
        std::string expected; // empty with `error` set: the read fails
        const char* error;
    } cases[] = {
        {"as its status says", 5, "hello", 16, "hello", nullptr},
        {"grown within the cap", 2, "hello world", 16, "hello world", nullptr},
        {"shrunk", 8, "hi", 16, "hi", nullptr},
        {"exactly the cap", 4, "12345678", 8, "12345678", nullptr},
        {"grown past the cap", 4, "123456789", 8, "", "f.bmp: larger than 8 bytes"},
        {"larger than the cap by its status", 9, "123456789", 8, "", "f.bmp: larger than 8 bytes"},
        {"a negative size", -1, "", 8, "", "f.bmp: larger than 8 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFile file{c.content};
        const FileBytes read = ReadOpenFile("f.bmp", c.statusSize, c.cap, std::ref(file));
        if (c.error == nullptr) {
            ASSERT_TRUE(read.Ok()) << read.error;
            EXPECT_EQ(Text(read), c.expected);
        } else {
            EXPECT_EQ(read.error, c.error);
            EXPECT_TRUE(read.bytes.empty());
        }
    }
}

TEST(ReadOpenFile, AFailedReadGivesThePathAndTheReason) {
    FakeFile file{"abcdefgh", 3, 3};
    const FileBytes read = ReadOpenFile("dir/f.gif", 8, 100, std::ref(file));
    EXPECT_EQ(read.error, "dir/f.gif: device gone");
    EXPECT_TRUE(read.bytes.empty());
}

} // namespace
} // namespace lumora
