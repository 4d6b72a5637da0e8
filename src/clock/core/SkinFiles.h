#pragma once

#include "Bitmap.h"

#include <cstddef>
#include <string>

namespace lumora {

// The largest skin image file the clock reads.
inline constexpr std::size_t kMaxSkinFileBytes = 96u << 20;

// Loads the Windows bitmap file at `path` into `target`. Returns false, leaving `target` as it
// was, when the file cannot be read or decoded.
bool LoadBitmapFile(Bitmap& target, const std::string& path);

// Loads a ".bmp" or ".gif" file (extension in any letter case) into `target`. `comment` is
// cleared first and, for a GIF, receives the comment text of its first frame. Returns false,
// leaving `target` as it was, for another extension or a file that cannot be read or decoded.
bool LoadImageFile(Bitmap& target, const std::string& path, std::string& comment);

} // namespace lumora
