#include "SkinFiles.h"

#include "BmpReader.h"
#include "FileSystem.h"
#include "GifReader.h"
#include "SkinPath.h"

namespace lumora {

bool LoadBitmapFile(Bitmap& target, const std::string& path) {
    const FileBytes file = ReadFileBytes(path, kMaxSkinFileBytes);
    if (!file.Ok())
        return false;
    DecodedImage image = DecodeBmp(file.bytes);
    if (!image.Ok())
        return false;
    target = std::move(image.bitmap);
    return true;
}

bool LoadImageFile(Bitmap& target, const std::string& path, std::string& comment) {
    comment.clear();
    if (HasExtension(path, ".bmp"))
        return LoadBitmapFile(target, path);
    if (!HasExtension(path, ".gif"))
        return false;
    const FileBytes file = ReadFileBytes(path, kMaxSkinFileBytes);
    if (!file.Ok())
        return false;
    DecodedImage image = DecodeGif(file.bytes);
    if (!image.Ok())
        return false;
    comment = std::move(image.comment);
    target = std::move(image.bitmap);
    return true;
}

} // namespace lumora
