#pragma once

#include <string>
#include <string_view>

namespace lumora {

// What a write does with a path that names something other than a regular file or a directory
// (a device, a named pipe, a socket), reached directly or through symbolic links.
enum class OtherFileWrite {
    kWriteInto,  // write the content into it, as a program writing its output there would
    kLeaveAlone, // leave it as it stands: the user put it there (an entry switched off by a
                 // link to /dev/null)
};

// How a write ended, and why when it did not write.
struct FileWriteResult {
    enum class Status {
        kWritten,    // the content is in place
        kNotRegular, // left alone: no regular file (OtherFileWrite::kLeaveAlone)
        kReadOnly,   // left alone: a regular file that nobody may write, or this user may not
        kFailed,     // the write failed; the old file is untouched
    };
    Status status = Status::kWritten;
    std::string error; // the reason, for every status but kWritten
    bool Ok() const { return status == Status::kWritten; }
};

// Writes `content` to `path` without ever destroying what is there: a missing or regular file
// is replaced so that a crash or kill at any moment leaves either the old file or the new one
// (the content goes to a temporary file in the same directory whose name fits the file
// system's limit, is flushed to the disk and renamed over the old file; on Linux the directory
// is flushed too). A symbolic link at `path` is kept and its target replaced; the old file's
// permissions are kept. A regular file without write permission (read-only on Windows) is left
// as it stands (kReadOnly); a directory fails. Anything else (a device, a pipe) is never
// replaced: it is written into directly (its errors reported, /dev/full gives kFailed) or left
// alone, as `other` says. No temporary file is left behind. Each platform's backend provides it.
FileWriteResult WriteFileSafely(const std::string& path, std::string_view content,
                                OtherFileWrite other);

} // namespace lumora
