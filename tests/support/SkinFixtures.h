#pragma once

#include "Bitmap.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::test {

// Builders of skin files for the clock's tests: pictures written as real BMP and GIF files.

// A 24-bit bottom-up Windows bitmap file of `image`.
std::vector<std::uint8_t> EncodeBmp(const Bitmap& image);

// A GIF89a file of `image` (at most 256 colours) with `comment` in a comment extension before
// the image (none when empty).
std::vector<std::uint8_t> EncodeGif(const Bitmap& image, std::string_view comment = {});

// Writes `bytes` to `path`, replacing it; throws std::runtime_error when that fails.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

// A strip of `cells` cells of `cellWidth` x `height`: cell i is filled with CellColor(i) and
// has a 1-pixel frame of FrameColor(i), so each cell can be told apart when drawn.
Bitmap CellStrip(int cells, int cellWidth, int height);
Color CellColor(int cell);
Color FrameColor(int cell);

// A fresh directory under the system's temporary directory, removed with its content when the
// object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // The directory path, with a trailing "/".
    const std::string& Path() const { return path_; }
    // Creates the subdirectory `name` and returns its path with a trailing "/".
    std::string Subdir(const std::string& name) const;

private:
    std::string path_;
};

// Colours of the player skin that WritePlayerSkin makes: main.bmp pixel (x, y) is
// MainPixel(x, y); text.bmp cell (column c, row r) is filled with TextCellColor(c, r).
Color MainPixel(int x, int y);
Color TextCellColor(int column, int row);

// Writes numbers.bmp (CellStrip(11, 9, 13)), main.bmp (160 x 60) and a text.bmp of
// `textWidth` x `textHeight` (5 x 6 cells) into `dir`.
void WritePlayerSkin(const std::string& dir, int textWidth = 155, int textHeight = 18);

} // namespace lumora::test
