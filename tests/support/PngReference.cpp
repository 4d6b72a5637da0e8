/*
 * Decodes a PNG file with libpng into RGBA samples of 8 or 16 bits. LoadPngReference sets
 * transforms so that every colour type comes out as four samples per pixel. It then reads all rows
 * into one buffer and widens them into `rgba`. A failure returns a result with only `error` set.
 * Sample8 then reads one sample and scales 16-bit values down.
 */
#include "PngReference.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <png.h>

namespace lumora::test {

int PngReference::Sample8(int x, int y, int channel) const {
    const int v = rgba[(static_cast<std::size_t>(y) * width + x) * 4 + channel];
    // Rounds to the nearest 8-bit value: 65535 gives 255 and 25700 (100·257) gives 100.
    return bitDepth == 16 ? (v * 255 + 32767) / 65535 : v;
}

PngReference LoadPngReference(const std::string& path) {
    PngReference result;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) {
        result.error = "cannot open " + path;
        return result;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        result.error = "libpng setup failed";
        return result;
    }
    // libpng jumps back here on a decode error; the partly filled result is discarded, and the
    // unique_ptr still closes the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        result = {};
        result.error = "cannot decode " + path;
        return result;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    const int depth = png_get_bit_depth(png, info);
    const int type = png_get_color_type(png, info);
    png_set_expand(png); // palette -> RGB, low-depth grey -> 8 bits, tRNS -> alpha
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (depth == 16)
        png_set_swap(png); // samples in host (little-endian) order
    // Opaque alpha is added only when neither an alpha channel nor tRNS, which png_set_expand
    // turns into alpha, supplies one.
    if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_add_alpha(png, depth == 16 ? 0xFFFF : 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Applies the transforms, so that the row size read next counts expanded four-channel pixels.
    png_read_update_info(png, info);
    result.width = static_cast<int>(png_get_image_width(png, info));
    result.height = static_cast<int>(png_get_image_height(png, info));
    result.bitDepth = depth == 16 ? 16 : 8;
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<std::uint8_t> raw(rowBytes * static_cast<std::size_t>(result.height));
    std::vector<png_bytep> rows(static_cast<std::size_t>(result.height));
    for (int y = 0; y < result.height; ++y)
        rows[static_cast<std::size_t>(y)] = raw.data() + rowBytes * static_cast<std::size_t>(y);
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);

    const std::size_t samples = static_cast<std::size_t>(result.width) * result.height * 4;
    result.rgba.resize(samples);
    for (std::size_t i = 0; i < samples; ++i)
        result.rgba[i] = result.bitDepth == 16
                             ? static_cast<std::uint16_t>(raw[2 * i] | (raw[2 * i + 1] << 8))
                             : raw[i];
    return result;
}

} // namespace lumora::test
