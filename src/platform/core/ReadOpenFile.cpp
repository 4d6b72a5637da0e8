/*
 * Reads an open file into memory through a caller's read callback. It starts from the size the
 * file's status reported but keeps only what the reads return, and it words failures as "path:
 * reason" through FileError.
 */
#include "ReadOpenFile.h"

#include <algorithm>

namespace lumora {

FileBytes FileError(const std::string& path, const std::string& reason) {
    FileBytes result;
    result.error = path + ": " + reason;
    return result;
}

FileBytes ReadOpenFile(const std::string& path, long long size, std::size_t maxBytes,
                       const std::function<ReadChunk(std::uint8_t* p, std::size_t n)>& read) {
    // The same message serves a size that is already too large and a file that grows past the cap
    // while it is read.
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    // A negative reported size is refused as too large.
    if (size < 0 || static_cast<unsigned long long>(size) > maxBytes)
        return FileError(path, tooLarge);

    FileBytes result;
    // The buffer is sized to the reported size; if the file shrank, a zero-byte read ends the loop
    // and the final resize drops the unread tail.
    result.bytes.resize(static_cast<std::size_t>(size));
    std::size_t filled = 0;
    for (;;) {
        if (filled == result.bytes.size()) {
            if (filled >= maxBytes) {
                // At the cap: one more byte means the file outgrew it; a failed probe ends it.
                std::uint8_t probe = 0;
                if (read(&probe, 1).bytes > 0)
                    return FileError(path, tooLarge);
                break;
            }
            // Below the cap, the buffer grows by 64 KiB at a time but never above maxBytes. For
            // example, with size 10 the buffer fills, grows to 65546, and the next read returning
            // 0 ends the loop, leaving 10 bytes.
            result.bytes.resize(std::min(maxBytes, filled + 65536));
        }
        const ReadChunk chunk = read(result.bytes.data() + filled, result.bytes.size() - filled);
        if (!chunk.error.empty())
            return FileError(path, chunk.error);
        if (chunk.bytes == 0)
            break;
        filled += chunk.bytes;
    }
    result.bytes.resize(filled);
    return result;
}

} // namespace lumora
