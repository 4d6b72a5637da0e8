#include "SkinFiles.h"

#include "BmpReader.h"
#include "FileSystem.h"
#include "GifReader.h"
#include "SkinPath.h"

#include <span>

namespace lumora {
namespace {

using ImageDecoder = DecodedImage (*)(std::span<const std::uint8_t>);

// Reads `path` within the size limit and decodes it; `target` changes only on success.
bool LoadDecodedFile(Bitmap& target, const std::string& path, ImageDecoder decode,
                     std::string* comment) {
    const FileBytes file = ReadFileBytes(path, kMaxSkinFileBytes);
    if (!file.Ok())
        return false;
    DecodedImage image = decode(file.bytes);
    if (!image.Ok())
        return false;
    if (comment)
        *comment = std::move(image.comment);
    target = std::move(image.bitmap);
    return true;
}

} // namespace

bool LoadBitmapFile(Bitmap& target, const std::string& path) {
    return LoadDecodedFile(target, path, DecodeBmp, nullptr);
}

bool LoadImageFile(Bitmap& target, const std::string& path, std::string& comment) {
    comment.clear();
    if (HasExtension(path, ".bmp"))
        return LoadDecodedFile(target, path, DecodeBmp, nullptr);
    if (HasExtension(path, ".gif"))
        return LoadDecodedFile(target, path, DecodeGif, &comment);
    return false;
}

} // namespace lumora
