#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumora::test {

// A reference picture read from a PNG file, for comparing decoded images against it.
struct PngReference {
    int width = 0;
    int height = 0;
    int bitDepth = 8;                // 8, or 16 for files with 16-bit samples
    std::vector<std::uint16_t> rgba; // R, G, B, A per pixel, top row first, at `bitDepth`
    std::string error;               // why the file could not be read; empty on success

    // The 8-bit value of a sample (16-bit samples rounded to 8 bits).
    int Sample8(int x, int y, int channel) const;
};

// Reads any PNG (grey, palette, RGB, with or without alpha or tRNS, 8 or 16 bits).
PngReference LoadPngReference(const std::string& path);

} // namespace lumora::test
