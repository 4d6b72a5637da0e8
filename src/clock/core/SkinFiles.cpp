/*
 * Loads skin pictures under two limits: a byte cap on each file read and one PixelBudget shared by
 * all of a skin's pictures. LoadDecodedFile reads the file, checks the size its header declares
 * against the budget before decoding, decodes it, then charges the decoded size to the budget. It
 * writes the target and the comment only after every step has passed. LoadImageFile picks the
 * decoder by extension alone.
 */
#include "SkinFiles.h"

#include "BmpReader.h"
#include "FileSystem.h"
#include "GifReader.h"
#include "LittleEndian.h"
#include "SkinPath.h"

#include <span>
#include <utility>

namespace lumora {
namespace {

using ImageDecoder = DecodedImage (*)(std::span<const std::uint8_t>);

// The picture size a BMP or GIF header declares, before anything is decoded; {0, 0} when the
// header does not say (the decoder then decides).
std::pair<std::int64_t, std::int64_t> DeclaredSize(std::span<const std::uint8_t> b) {
    if (b.size() >= 26 && b[0] == 'B' && b[1] == 'M') {
        // A 12-byte info header holds 16-bit sizes at offsets 18 and 20; longer headers hold
        // signed 32-bit sizes at 18 and 22.
        if (ReadU32(b, 14) == 12)
            return {ReadU16(b, 18), ReadU16(b, 20)};
        const std::int64_t height = ReadI32(b, 22);
        // A negative height marks a bottom-up/top-down choice, so its magnitude is used; a
        // negative width skips the early check.
        return {ReadI32(b, 18), height < 0 ? -height : height};
    }
    if (b.size() >= 10 && b[0] == 'G' && b[1] == 'I' && b[2] == 'F')
        return {ReadU16(b, 6), ReadU16(b, 8)};
    return {0, 0};
}

// Reads `path` within the size limit and decodes it within `budget`; `target` changes only on
// success.
bool LoadDecodedFile(Bitmap& target, const std::string& path, ImageDecoder decode,
                     std::string* comment, PixelBudget* budget) {
    const FileBytes file = ReadFileBytes(path, kMaxSkinFileBytes);
    if (!file.Ok())
        return false;
    if (budget) {
        const auto [width, height] = DeclaredSize(file.bytes);
        // The early check takes nothing from the budget; Take below charges the decoded size,
        // which may differ from the declared one.
        if (width > 0 && height > 0 && !budget->Fits(width, height)) {
            budget->MarkExceeded();
            return false;
        }
    }
    DecodedImage image = decode(file.bytes);
    if (!image.Ok())
        return false;
    if (budget && !budget->Take(image.bitmap.Width(), image.bitmap.Height()))
        return false;
    if (comment)
        *comment = std::move(image.comment);
    target = std::move(image.bitmap);
    return true;
}

} // namespace

bool PixelBudget::Fits(std::int64_t width, std::int64_t height) const {
    // Exactly the rest still fits: a fresh budget takes 2048 x 2048.
    return width * height <= left_;
}

bool PixelBudget::Take(std::int64_t width, std::int64_t height) {
    if (!Fits(width, height)) {
        exceeded_ = true;
        return false;
    }
    left_ -= width * height;
    return true;
}

bool LoadBitmapFile(Bitmap& target, const std::string& path, PixelBudget* budget) {
    return LoadDecodedFile(target, path, DecodeBmp, nullptr, budget);
}

bool LoadImageFile(Bitmap& target, const std::string& path, std::string& comment,
                   PixelBudget* budget) {
    comment.clear();
    if (HasExtension(path, ".bmp"))
        return LoadDecodedFile(target, path, DecodeBmp, nullptr, budget);
    if (HasExtension(path, ".gif"))
        return LoadDecodedFile(target, path, DecodeGif, &comment, budget);
    return false;
}

} // namespace lumora
