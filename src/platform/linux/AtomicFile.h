#pragma once

#include <string>
#include <string_view>

namespace lumora {

// Replaces the file at `path` with `content` so that a crash or kill at any moment leaves
// either the old file or the new one: the content goes to a temporary file in the same
// directory, is flushed to the disk, renamed over the old file, and the directory is flushed
// too. A symbolic link at `path` is kept and its target replaced; the old file's permissions
// are kept. Returns "" on success, else the reason (the old file is then untouched and no
// temporary file is left behind).
std::string WriteFileAtomically(const std::string& path, std::string_view content);

// Removes the temporary files that WriteFileAtomically left beside `path` when its process
// was killed mid-write (their process no longer runs). Failures are ignored.
void RemoveStaleTemporaries(const std::string& path);

// Creates `directory` and its missing parents with `mode` (before the umask). Returns "" when
// it exists afterwards, else the reason.
std::string MakeDirectories(const std::string& directory, unsigned mode = 0700);

} // namespace lumora
