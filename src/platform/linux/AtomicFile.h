#pragma once

#include "FileSystem.h" // MakeDirectories, for the callers that make the folder first
#include "SafeFileWrite.h"

#include <string>
#include <string_view>

namespace lumora {

// Removes the temporary files that WriteFileSafely left beside `path` when its process was
// killed mid-write (their process no longer runs). Failures are ignored.
void RemoveStaleTemporaries(const std::string& path);

// The name prefix of WriteFileSafely's temporary files for a file named `base` in a directory
// whose names may hold `nameMax` bytes: "." + base + ".tmp-", with `base` cut so that the
// process id and a counter still fit after it.
std::string TemporaryNamePrefix(std::string_view base, long nameMax);

} // namespace lumora
