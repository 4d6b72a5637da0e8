#pragma once

#include "FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace lumora {

// What one read of an open file gave: the bytes read (0 at its end), or why it failed.
struct ReadChunk {
    std::size_t bytes = 0;
    std::string error; // empty unless the read failed
};

// A failure to read `path`, worded as ReadFileBytes reports it: "path: reason".
FileBytes FileError(const std::string& path, const std::string& reason);

// The whole content of an open file whose status gives `size` bytes, read through `read` (up to
// n bytes into p). The half of ReadFileBytes both platforms share: a size above `maxBytes` fails
// at once; the file may change while it is read, so reads go on to its end but never past
// `maxBytes`, and a file that grew beyond it fails too.
FileBytes ReadOpenFile(const std::string& path, long long size, std::size_t maxBytes,
                       const std::function<ReadChunk(std::uint8_t* p, std::size_t n)>& read);

} // namespace lumora
