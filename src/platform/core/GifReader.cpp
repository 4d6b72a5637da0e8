#include "GifReader.h"

#include "LittleEndian.h"

#include <array>
#include <string>
#include <vector>

namespace lumora {

namespace {

constexpr std::uint8_t kExtensionIntroducer = 0x21;
constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr std::uint8_t kCommentLabel = 0xFE;
constexpr std::uint8_t kGraphicControlLabel = 0xF9;
constexpr int kMaxCodes = 4096;

using Bytes = std::span<const std::uint8_t>;

struct ColorTable {
    std::array<Color, 256> colors{};
    int size = 0;
};

// Reads a colour table of 2^(bits + 1) entries at `pos`. False when the file ends inside it.
bool ReadColorTable(Bytes bytes, std::size_t& pos, int bits, ColorTable& table) {
    table.size = 2 << bits;
    const std::size_t length = 3 * static_cast<std::size_t>(table.size);
    if (bytes.size() - pos < length)
        return false;
    for (int i = 0; i < table.size; ++i) {
        const std::size_t at = pos + 3 * static_cast<std::size_t>(i);
        table.colors[static_cast<std::size_t>(i)] = RGB(bytes[at], bytes[at + 1], bytes[at + 2]);
    }
    pos += length;
    return true;
}

// Walks a chain of data sub-blocks from `pos` to just after its terminator, appending the data
// to `out` when given. False when the file ends before the terminator.
template <typename Out>
bool ReadSubBlocks(Bytes bytes, std::size_t& pos, Out* out) {
    for (;;) {
        if (pos >= bytes.size())
            return false;
        const std::size_t length = bytes[pos++];
        if (length == 0)
            return true;
        if (bytes.size() - pos < length)
            return false;
        if (out != nullptr)
            out->insert(out->end(), bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                        bytes.begin() + static_cast<std::ptrdiff_t>(pos + length));
        pos += length;
    }
}

// The first image and where its pixels go.
struct ImageFrame {
    int left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    int transparent = -1;
    const ColorTable* table = nullptr;
};

// The image row that the n-th stored row fills: interlaced images store every 8th row from 0,
// then every 8th from 4, every 4th from 2 and every 2nd from 1.
std::vector<int> InterlacedRows(int height) {
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(height));
    constexpr int kStart[] = {0, 4, 2, 1};
    constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < height; y += kStep[pass])
            rows.push_back(y);
    return rows;
}

// Decodes the LZW data of `frame` onto `canvas`. Returns "" or the reason it failed.
std::string DecodeImageData(int minCodeSize, Bytes data, const ImageFrame& frame, Bitmap& canvas) {
    const std::uint64_t total =
        static_cast<std::uint64_t>(frame.width) * static_cast<std::uint64_t>(frame.height);
    if (total == 0)
        return {};
    const std::vector<int> rows =
        frame.interlaced ? InterlacedRows(frame.height) : std::vector<int>();
    const int canvasWidth = canvas.Width(), canvasHeight = canvas.Height();
    std::uint32_t* pixels = canvas.Pixels().data();
    const ColorTable& table = *frame.table;
    std::uint64_t written = 0;
    int column = 0, row = 0;

    // Puts one pixel; false (with `error` set) for an index outside the colour table.
    std::string error;
    auto put = [&](int index) {
        if (index != frame.transparent) {
            if (index >= table.size) {
                error = "pixel colour index outside the colour table";
                return false;
            }
            const int x = frame.left + column;
            const int y =
                frame.top + (frame.interlaced ? rows[static_cast<std::size_t>(row)] : row);
            if (x < canvasWidth && y < canvasHeight)
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(canvasWidth) +
                       static_cast<std::size_t>(x)] =
                    static_cast<std::uint32_t>(table.colors[static_cast<std::size_t>(index)]);
        }
        ++written;
        if (++column == frame.width) {
            column = 0;
            ++row;
        }
        return true;
    };

    std::array<std::uint16_t, kMaxCodes> prefix{};
    std::array<std::uint8_t, kMaxCodes> suffix{}, first{};
    std::array<std::uint16_t, kMaxCodes> length{};
    std::array<std::uint8_t, kMaxCodes> stack{};
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    for (int i = 0; i < clearCode; ++i) {
        suffix[static_cast<std::size_t>(i)] = first[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(i);
        length[static_cast<std::size_t>(i)] = 1;
    }
    int next = clearCode + 2;
    int codeSize = minCodeSize + 1;
    int previous = -1;

    // Writes the string of `code`, or as much of it as the image still takes.
    auto emit = [&](int code) {
        const int n = length[static_cast<std::size_t>(code)];
        for (int i = n - 1, c = code; i >= 0; --i) {
            stack[static_cast<std::size_t>(i)] = suffix[static_cast<std::size_t>(c)];
            c = prefix[static_cast<std::size_t>(c)];
        }
        for (int i = 0; i < n && written < total; ++i)
            if (!put(stack[static_cast<std::size_t>(i)]))
                return false;
        return true;
    };

    const std::uint64_t bitCount = static_cast<std::uint64_t>(data.size()) * 8;
    std::uint64_t bitPos = 0;
    // The stream may stop early without its end code: the rest keeps the background.
    while (written < total && bitPos + static_cast<std::uint64_t>(codeSize) <= bitCount) {
        int code = 0;
        for (int b = 0; b < codeSize; ++b, ++bitPos)
            code |= ((data[bitPos >> 3] >> (bitPos & 7)) & 1) << b;

        if (code == clearCode) {
            next = clearCode + 2;
            codeSize = minCodeSize + 1;
            previous = -1;
            continue;
        }
        if (code == endCode)
            break;
        if (previous < 0) {
            if (code >= clearCode)
                return "LZW code " + std::to_string(code) + " is not in the table";
            if (!emit(code))
                return error;
            previous = code;
            continue;
        }
        int firstOfNew = 0;
        if (code < next) {
            if (!emit(code))
                return error;
            firstOfNew = first[static_cast<std::size_t>(code)];
        } else if (code == next) {
            // The code being defined: the previous string plus its own first character.
            firstOfNew = first[static_cast<std::size_t>(previous)];
            if (!emit(previous) || (written < total && !put(firstOfNew)))
                return error;
        } else {
            return "LZW code " + std::to_string(code) + " is not in the table";
        }
        if (next < kMaxCodes) {
            const auto slot = static_cast<std::size_t>(next);
            prefix[slot] = static_cast<std::uint16_t>(previous);
            suffix[slot] = static_cast<std::uint8_t>(firstOfNew);
            first[slot] = first[static_cast<std::size_t>(previous)];
            length[slot] =
                static_cast<std::uint16_t>(length[static_cast<std::size_t>(previous)] + 1);
            ++next;
            if (next == (1 << codeSize) && codeSize < 12)
                ++codeSize;
        }
        previous = code;
    }
    return {};
}

// Appends one comment extension's text, several joined as lines.
void AddComment(std::string& comment, const std::string& text) {
    if (!comment.empty())
        comment += "\r\n";
    comment += text;
}

// After the first image: the comment of a single-image file may follow it. Reads on to the
// next image or the end; anything odd there only ends the search.
std::string TrailingComment(Bytes bytes, std::size_t pos) {
    std::string comment;
    while (pos < bytes.size()) {
        const std::uint8_t block = bytes[pos++];
        if (block != kExtensionIntroducer)
            return block == kImageSeparator ? std::string() : comment;
        if (pos >= bytes.size())
            break;
        const std::uint8_t label = bytes[pos++];
        std::string text;
        if (!ReadSubBlocks(bytes, pos, label == kCommentLabel ? &text : nullptr))
            break;
        if (label == kCommentLabel)
            AddComment(comment, text);
    }
    return comment;
}

} // namespace

DecodedImage DecodeGif(Bytes bytes) {
    if (bytes.size() < 13)
        return ImageError("file too short for a GIF header");
    if (bytes[0] != 'G' || bytes[1] != 'I' || bytes[2] != 'F' || bytes[3] != '8' ||
        (bytes[4] != '7' && bytes[4] != '9') || bytes[5] != 'a')
        return ImageError("not a GIF file (no GIF87a or GIF89a signature)");
    const int screenWidth = ReadU16(bytes, 6);
    const int screenHeight = ReadU16(bytes, 8);
    const std::uint8_t screenFlags = bytes[10];
    const int backgroundIndex = bytes[11];
    std::size_t pos = 13;
    ColorTable globalTable;
    if ((screenFlags & 0x80) != 0 && !ReadColorTable(bytes, pos, screenFlags & 7, globalTable))
        return ImageError("file ends inside the global colour table");

    std::string comment;
    int transparent = -1;
    for (;;) {
        if (pos >= bytes.size())
            return ImageError("file ends before the first image");
        const std::uint8_t block = bytes[pos++];
        if (block == kTrailer)
            return ImageError("GIF holds no image");
        if (block == 0)
            continue; // a stray padding byte between blocks
        if (block == kImageSeparator)
            break;
        if (block != kExtensionIntroducer)
            return ImageError("unknown GIF block " + std::to_string(block));
        if (pos >= bytes.size())
            return ImageError("file ends inside an extension");
        const std::uint8_t label = bytes[pos++];
        std::vector<std::uint8_t> data;
        if (!ReadSubBlocks(bytes, pos, &data))
            return ImageError("file ends inside an extension");
        if (label == kCommentLabel)
            AddComment(comment, std::string(data.begin(), data.end()));
        else if (label == kGraphicControlLabel && data.size() >= 4)
            transparent = (data[0] & 1) != 0 ? data[3] : -1;
    }

    if (bytes.size() - pos < 9)
        return ImageError("file ends inside the image descriptor");
    ImageFrame frame;
    frame.left = ReadU16(bytes, pos);
    frame.top = ReadU16(bytes, pos + 2);
    frame.width = ReadU16(bytes, pos + 4);
    frame.height = ReadU16(bytes, pos + 6);
    const std::uint8_t imageFlags = bytes[pos + 8];
    pos += 9;
    frame.interlaced = (imageFlags & 0x40) != 0;
    frame.transparent = transparent;
    ColorTable localTable;
    if ((imageFlags & 0x80) != 0 && !ReadColorTable(bytes, pos, imageFlags & 7, localTable))
        return ImageError("file ends inside the local colour table");
    frame.table = (imageFlags & 0x80) != 0 ? &localTable : &globalTable;

    // A screen with a zero side would show nothing: take the area the image reaches instead.
    int canvasWidth = screenWidth, canvasHeight = screenHeight;
    if (canvasWidth == 0 || canvasHeight == 0) {
        canvasWidth = frame.left + frame.width;
        canvasHeight = frame.top + frame.height;
    }
    if (!ImageSizeAllowed(canvasWidth, canvasHeight))
        return ImageError("GIF screen of " + std::to_string(canvasWidth) + " x " +
                          std::to_string(canvasHeight) + " pixels is empty or too large");
    if (frame.width > 0 && frame.height > 0 && !ImageSizeAllowed(frame.width, frame.height))
        return ImageError("GIF image of " + std::to_string(frame.width) + " x " +
                          std::to_string(frame.height) + " pixels is too large");
    if (frame.table->size == 0 && frame.width > 0 && frame.height > 0)
        return ImageError("GIF image has no colour table");

    if (pos >= bytes.size())
        return ImageError("file ends before the image data");
    const int minCodeSize = bytes[pos++];
    if (minCodeSize < 1 || minCodeSize > 8)
        return ImageError("LZW minimum code size " + std::to_string(minCodeSize) +
                          " is out of range");
    std::vector<std::uint8_t> data;
    if (!ReadSubBlocks(bytes, pos, &data))
        return ImageError("file ends inside the image data");

    const Color background = backgroundIndex < globalTable.size
                                 ? globalTable.colors[static_cast<std::size_t>(backgroundIndex)]
                                 : 0;
    DecodedImage result;
    result.bitmap = Bitmap(canvasWidth, canvasHeight, background);
    if (std::string error = DecodeImageData(minCodeSize, data, frame, result.bitmap);
        !error.empty())
        return ImageError(std::move(error));
    result.comment = comment.empty() ? TrailingComment(bytes, pos) : std::move(comment);
    return result;
}

} // namespace lumora
