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
    // Literal codes reach 2047 with a minimum code size of 11, so indices take 16 bits here;
    // any beyond the colour table are refused as pixels are put.
    std::array<std::uint16_t, kMaxCodes> suffix{}, first{};
    std::array<std::uint16_t, kMaxCodes> length{};
    std::array<std::uint16_t, kMaxCodes> stack{};
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    for (int i = 0; i < clearCode; ++i) {
        suffix[static_cast<std::size_t>(i)] = first[static_cast<std::size_t>(i)] =
            static_cast<std::uint16_t>(i);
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
            // With a minimum code size of 1 the table is already past 2-bit codes.
            if (next >= (1 << codeSize) && codeSize < 12)
                ++codeSize;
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
            suffix[slot] = static_cast<std::uint16_t>(firstOfNew);
            first[slot] = first[static_cast<std::size_t>(previous)];
            length[slot] =
                static_cast<std::uint16_t>(length[static_cast<std::size_t>(previous)] + 1);
            ++next;
        }
        previous = code;
        // Widen the codes once the next one to be defined no longer fits.
        if (next >= (1 << codeSize) && codeSize < 12)
            ++codeSize;
    }
    return {};
}

// Appends one comment extension's text, several joined as lines.
void AddComment(std::string& comment, const std::string& text) {
    if (!comment.empty())
        comment += "\r\n";
    comment += text;
}

// The comments after the first frame, when no other frame follows: they belong to it. Reads
// on to the next image or control extension (then there are none) or the end.
std::string TrailingComment(Bytes bytes, std::size_t pos) {
    std::string comment;
    while (pos < bytes.size()) {
        const std::uint8_t block = bytes[pos++];
        if (block == kImageSeparator)
            return {};
        if (block != kExtensionIntroducer || pos >= bytes.size())
            break;
        const std::uint8_t label = bytes[pos++];
        if (label == kGraphicControlLabel)
            return {};
        std::string text;
        if (!ReadSubBlocks(bytes, pos, label == kCommentLabel ? &text : nullptr))
            break;
        if (label == kCommentLabel)
            AddComment(comment, text);
    }
    return comment;
}

// The picture being composed: the logical screen and the images of the first frame drawn on it.
struct FrameCanvas {
    int screenWidth = 0, screenHeight = 0;
    Color background = 0;
    Bitmap bitmap;
    std::uint64_t pixelsDrawn = 0; // across all images, to bound the work
};

// Images of the first frame may together draw this many pixels at most; the rest are left out.
constexpr std::uint64_t kMaxFramePixels = 4 * (kMaxImagePixelBytes / 4);

// Reads one image from just after its separator and draws it. Returns "" or the reason it
// failed; `done` is set when nothing after this image can be read as part of the frame.
std::string DrawImage(Bytes bytes, std::size_t& pos, const ColorTable& globalTable, int transparent,
                      FrameCanvas& canvas, bool& done) {
    if (bytes.size() - pos < 9)
        return "file ends inside the image descriptor";
    ImageFrame frame;
    frame.left = ReadU16(bytes, pos);
    frame.top = ReadU16(bytes, pos + 2);
    frame.width = ReadU16(bytes, pos + 4);
    frame.height = ReadU16(bytes, pos + 6);
    const std::uint8_t flags = bytes[pos + 8];
    pos += 9;
    frame.interlaced = (flags & 0x40) != 0;
    frame.transparent = transparent;

    if (canvas.bitmap.Empty()) {
        // A screen with a zero side would show nothing: take the area the image reaches.
        int width = canvas.screenWidth, height = canvas.screenHeight;
        if (width == 0 || height == 0) {
            width = frame.left + frame.width;
            height = frame.top + frame.height;
        }
        if (!ImageSizeAllowed(width, height))
            return "GIF screen of " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels is empty or too large";
        if (frame.width > 0 && frame.height > 0 && !ImageSizeAllowed(frame.width, frame.height))
            return "GIF image of " + std::to_string(frame.width) + " x " +
                   std::to_string(frame.height) + " pixels is too large";
        canvas.bitmap = Bitmap(width, height, canvas.background);
    } else if (!ImageSizeAllowed(frame.width, frame.height) ||
               canvas.pixelsDrawn + static_cast<std::uint64_t>(frame.width) * frame.height >
                   kMaxFramePixels) {
        done = true; // an empty or oversized later image ends the frame
        return {};
    }
    if (frame.width == 0 || frame.height == 0) {
        // Nothing to draw; writers may leave out the rest of an empty image altogether.
        done = true;
        return {};
    }

    ColorTable localTable;
    if ((flags & 0x80) != 0 && !ReadColorTable(bytes, pos, flags & 7, localTable))
        return "file ends inside the local colour table";
    frame.table = (flags & 0x80) != 0 ? &localTable : &globalTable;
    if (frame.table->size == 0)
        return "GIF image has no colour table";
    if (pos >= bytes.size())
        return "file ends before the image data";
    const int minCodeSize = bytes[pos++];
    if (minCodeSize < 1 || minCodeSize > 11)
        return "LZW minimum code size " + std::to_string(minCodeSize) + " is out of range";
    std::vector<std::uint8_t> data;
    if (!ReadSubBlocks(bytes, pos, &data))
        return "file ends inside the image data";
    canvas.pixelsDrawn += static_cast<std::uint64_t>(frame.width) * frame.height;
    return DecodeImageData(minCodeSize, data, frame, canvas.bitmap);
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

    FrameCanvas canvas;
    canvas.screenWidth = screenWidth;
    canvas.screenHeight = screenHeight;
    if (backgroundIndex < globalTable.size)
        canvas.background = globalTable.colors[static_cast<std::size_t>(backgroundIndex)];

    // The first frame ends with the first image that has a graphic control extension (its
    // delay shows the frame); images without one before it are drawn first. Once one image is
    // drawn, anything odd further on only ends the frame.
    std::string comment;
    int transparent = -1;
    bool controlled = false; // the next image has a graphic control extension
    int images = 0;
    bool frameEnded = false;
    while (!frameEnded) {
        if (pos >= bytes.size()) {
            if (images == 0)
                return ImageError("file ends before the first image");
            break;
        }
        const std::uint8_t block = bytes[pos++];
        if (block == kTrailer) {
            if (images == 0)
                return ImageError("GIF holds no image");
            break;
        }
        if (block == 0)
            continue; // a stray padding byte between blocks
        if (block == kExtensionIntroducer) {
            std::vector<std::uint8_t> data;
            const bool labelled = pos < bytes.size();
            const std::uint8_t label = labelled ? bytes[pos++] : 0;
            if (!labelled || !ReadSubBlocks(bytes, pos, &data)) {
                if (images == 0)
                    return ImageError("file ends inside an extension");
                break;
            }
            if (label == kGraphicControlLabel) {
                controlled = true;
                transparent = data.size() >= 4 && (data[0] & 1) != 0 ? data[3] : -1;
            } else if (label == kCommentLabel) {
                AddComment(comment, std::string(data.begin(), data.end()));
            }
            continue;
        }
        if (block != kImageSeparator) {
            if (images == 0)
                return ImageError("unknown GIF block " + std::to_string(block));
            break;
        }
        std::string error = DrawImage(bytes, pos, globalTable, transparent, canvas, frameEnded);
        if (!error.empty()) {
            if (images == 0)
                return ImageError(std::move(error));
            break;
        }
        ++images;
        if (controlled) {
            frameEnded = true;
            if (const std::string trailing = TrailingComment(bytes, pos); !trailing.empty())
                AddComment(comment, trailing);
        }
        transparent = -1;
        controlled = false;
    }

    DecodedImage result;
    result.bitmap = std::move(canvas.bitmap);
    result.comment = std::move(comment);
    return result;
}

} // namespace lumora
