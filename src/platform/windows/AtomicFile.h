#pragma once

#include "SafeFileWrite.h"

#include <string>
#include <string_view>

namespace lumora {

// Replaces the file at `path` with `content` so that a crash or kill at any moment leaves
// either the old file or the new one: the content goes to a temporary file in the same
// directory, is flushed to the disk and moved over the old file. Returns "" on success, else
// the reason (the old file is then untouched and no temporary file is left behind).
std::string WriteFileAtomically(const std::string& path, std::string_view content);

} // namespace lumora
