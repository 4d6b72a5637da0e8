/*
 * Writes the image files of a test skin, with the encoders they need. EncodeBmp and EncodeGif turn
 * a Bitmap into 24-bit BMP or 256-colour GIF bytes, and WriteFile stores them. CellStrip,
 * MainPixel and TextCellColor compute each colour from a cell or pixel position, so a test can
 * recompute the colour it expects. WritePlayerSkin writes numbers.bmp, main.bmp and text.bmp into
 * a directory path ending in a slash, as TempDir returns.
 */
#include "SkinFixtures.h"

#include "UniqueTempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

namespace lumora::test {
namespace {

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Packs variable-width LZW codes into GIF data sub-blocks.
class CodeWriter {
public:
    // New codes go above the pending bits and whole bytes leave from the bottom, so codes are
    // packed least significant bit first.
    void Put(unsigned code, int width) {
        bits_ |= static_cast<std::uint64_t>(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            bytes_.push_back(static_cast<std::uint8_t>(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    // A final partial byte keeps zero high bits; the bytes then go out in length-prefixed blocks
    // of at most 255, ended by a zero-length block.
    void Finish(std::vector<std::uint8_t>& out) {
        if (count_ > 0)
            bytes_.push_back(static_cast<std::uint8_t>(bits_ & 0xFF));
        for (std::size_t i = 0; i < bytes_.size(); i += 255) {
            const std::size_t n = std::min<std::size_t>(255, bytes_.size() - i);
            out.push_back(static_cast<std::uint8_t>(n));
            out.insert(out.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(i),
                       bytes_.begin() + static_cast<std::ptrdiff_t>(i + n));
        }
        out.push_back(0);
    }

private:
    std::uint64_t bits_ = 0;
    int count_ = 0;
    std::vector<std::uint8_t> bytes_;
};

} // namespace

std::vector<std::uint8_t> EncodeBmp(const Bitmap& image) {
    const int w = image.Width(), h = image.Height();
    // Rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes and gets a stride of 16.
    const std::uint32_t stride = (static_cast<std::uint32_t>(w) * 3 + 3) & ~3u;
    const std::uint32_t dataSize = stride * static_cast<std::uint32_t>(h);
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, 54 + dataSize);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(w));
    // A positive height means rows are stored bottom row first, hence the loop from h-1 down.
    Put32(out, static_cast<std::uint32_t>(h));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, dataSize);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        std::uint32_t written = 0;
        for (int x = 0; x < w; ++x, written += 3) {
            // The colour's low byte is red and its third byte blue; the file stores blue, green,
            // red.
            const auto c = static_cast<std::uint32_t>(image.Pixel(x, y));
            out.push_back(static_cast<std::uint8_t>((c >> 16) & 0xFF)); // blue
            out.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));  // green
            out.push_back(static_cast<std::uint8_t>(c & 0xFF));         // red
        }
        for (; written < stride; ++written)
            out.push_back(0);
    }
    return out;
}

std::vector<std::uint8_t> EncodeGif(const Bitmap& image, std::string_view comment) {
    std::map<std::uint32_t, int> index;
    std::vector<std::uint32_t> palette;
    // Indices follow the order in which colours first appear, with the top byte ignored.
    for (std::uint32_t c : image.Pixels()) {
        if (index.emplace(c & 0xFFFFFF, static_cast<int>(palette.size())).second)
            palette.push_back(c & 0xFFFFFF);
    }
    if (palette.size() > 256)
        throw std::runtime_error("EncodeGif: more than 256 colours");
    // Unused entries up to 256 are written as zero bytes.
    palette.resize(256, 0);

    std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    Put16(out, static_cast<unsigned>(image.Width()));
    Put16(out, static_cast<unsigned>(image.Height()));
    // Global table present, colour resolution 7 and size field 7, giving 2^8 = 256 entries.
    out.push_back(0xF7); // global colour table of 256 entries
    out.push_back(0);
    out.push_back(0);
    for (std::uint32_t c : palette) {
        out.push_back(static_cast<std::uint8_t>(c & 0xFF));
        out.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
        out.push_back(static_cast<std::uint8_t>((c >> 16) & 0xFF));
    }
    if (!comment.empty()) {
        out.push_back(0x21);
        out.push_back(0xFE);
        for (std::size_t i = 0; i < comment.size(); i += 255) {
            const std::size_t n = std::min<std::size_t>(255, comment.size() - i);
            out.push_back(static_cast<std::uint8_t>(n));
            out.insert(out.end(), comment.begin() + static_cast<std::ptrdiff_t>(i),
                       comment.begin() + static_cast<std::ptrdiff_t>(i + n));
        }
        out.push_back(0);
    }
    out.push_back(0x2C);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<unsigned>(image.Width()));
    Put16(out, static_cast<unsigned>(image.Height()));
    out.push_back(0);
    // Literal codes only, with a clear code often enough that the code width stays at 9 bits.
    out.push_back(8);
    CodeWriter codes;
    constexpr unsigned kClear = 256, kEnd = 257;
    int sinceClear = 0;
    codes.Put(kClear, 9);
    for (std::uint32_t c : image.Pixels()) {
        // The reader adds one entry per code after the first following a clear, from 258; after
        // 200 codes its next code is 457, below 512.
        if (sinceClear == 200) {
            codes.Put(kClear, 9);
            sinceClear = 0;
        }
        codes.Put(static_cast<unsigned>(index[c & 0xFFFFFF]), 9);
        ++sinceClear;
    }
    codes.Put(kEnd, 9);
    codes.Finish(out);
    out.push_back(0x3B);
    return out;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream f(FsPath(path), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    if (!f)
        throw std::runtime_error("cannot write " + path);
}

Color CellColor(int cell) {
    // For cells 0 to 10, every channel stays within 0..255, and neighbouring cells differ.
    return RGB(40 + cell * 16, 200 - cell * 12, 30 + cell * 7);
}
Color FrameColor(int cell) {
    return RGB(250 - cell * 9, 20 + cell * 5, 100 + cell * 11);
}

Bitmap CellStrip(int cells, int cellWidth, int height) {
    // Each cell has a one-pixel FrameColor border around a CellColor inside; 11 cells of 9 by 13
    // make a 99 by 13 strip, with cell 2 starting at x 18.
    Bitmap strip(cells * cellWidth, height);
    for (int i = 0; i < cells; ++i) {
        const Rect r{i * cellWidth, 0, (i + 1) * cellWidth, height};
        strip.Fill(r, FrameColor(i));
        strip.Fill({r.left + 1, 1, r.right - 1, height - 1}, CellColor(i));
    }
    return strip;
}

TempDir::TempDir() {
    path_ = MakeUniqueTempDir("lumora-clock-") + "/";
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(FsPath(path_), ec);
}

std::string TempDir::Subdir(const std::string& name) const {
    // The directory may already exist, and the path returned ends in a slash, so names can be
    // appended directly.
    std::filesystem::create_directories(FsPath(path_ + name));
    return path_ + name + "/";
}

Color MainPixel(int x, int y) {
    return RGB(x, y, 77);
}
Color TextCellColor(int column, int row) {
    return RGB(column * 8, 100 + row * 50, 200);
}

void WritePlayerSkin(const std::string& dir, int textWidth, int textHeight) {
    WriteFile(dir + "numbers.bmp", EncodeBmp(CellStrip(11, 9, 13)));
    Bitmap main(160, 60);
    for (int y = 0; y < main.Height(); ++y)
        for (int x = 0; x < main.Width(); ++x)
            main.SetPixel(x, y, MainPixel(x, y));
    WriteFile(dir + "main.bmp", EncodeBmp(main));
    Bitmap text(textWidth, textHeight);
    // Cells are 5 by 6 pixels; a last partial row or column still gets a cell starting inside it.
    for (int row = 0; row * 6 < textHeight; ++row)
        for (int col = 0; col * 5 < textWidth; ++col)
            text.Fill({col * 5, row * 6, col * 5 + 5, row * 6 + 6}, TextCellColor(col, row));
    WriteFile(dir + "text.bmp", EncodeBmp(text));
}

} // namespace lumora::test
