/*
 * Draws a Bitmap onto a GDI device context by copying its pixels, red and blue swapped, into a
 * 32-bit DIB section selected into a memory DC, then blitting or stretching it and painting the
 * uncovered parts with the fill brush.
 */
#include "DibPicture.h"

#include "UniqueHandles.h"

#include <cstring>

namespace lumora {

std::vector<std::uint32_t> DibPixels(const Bitmap& picture) {
    std::vector<std::uint32_t> pixels = picture.Pixels();
    // Our colours keep red in the low byte; a DIB keeps blue there.
    for (std::uint32_t& p : pixels)
        p = ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
    return pixels;
}

void DrawPicture(HDC dc, const Bitmap& picture, int width, int height, bool stretch, Color fill) {
    const int w = picture.Width();
    const int h = picture.Height();
    UniqueGdi<HBRUSH> brush(CreateSolidBrush(static_cast<COLORREF>(fill)));
    if (w <= 0 || h <= 0) {
        RECT all{0, 0, width, height};
        FillRect(dc, &all, brush.Get());
        return;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h; // top-down, as our rows are
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueGdi<HBITMAP> dib(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    HDC memory = CreateCompatibleDC(dc);
    // When any GDI object cannot be made, nothing is drawn, not even the fill.
    if (!dib || bits == nullptr || memory == nullptr) {
        if (memory != nullptr)
            DeleteDC(memory);
        return;
    }
    const std::vector<std::uint32_t> pixels = DibPixels(picture);
    // At 32 bits per pixel a DIB row needs no padding, so all pixels copy in one block.
    std::memcpy(bits, pixels.data(), pixels.size() * sizeof(std::uint32_t));
    GdiFlush();
    HGDIOBJ old = SelectObject(memory, dib.Get());
    if (stretch) {
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, 0, 0, width, height, memory, 0, 0, w, h, SRCCOPY);
    } else {
        BitBlt(dc, 0, 0, w, h, memory, 0, 0, SRCCOPY);
        // Whatever the picture does not cover shows the background colour.
        if (w < width) {
            RECT right{w, 0, width, height};
            FillRect(dc, &right, brush.Get());
        }
        if (h < height) {
            // The strip below spans only the picture's width because the right strip already
            // covers the corner.
            RECT below{0, h, w, height};
            FillRect(dc, &below, brush.Get());
        }
    }
    // The DIB is deselected before the memory DC is deleted, so that UniqueGdi can free it.
    SelectObject(memory, old);
    DeleteDC(memory);
}

} // namespace lumora
