/*
 * Writes files on Windows in two ways: WriteFileAtomically puts the content into a new temporary
 * file beside the target, flushes it and moves it over the target, while WriteFileSafely first
 * checks what the target is. WriteFileSafely refuses directories and read-only files, writes
 * straight into devices and pipes or refuses them as OtherFileWrite says, and hands disk files, or
 * names that do not open yet, to the atomic path. Failures come back as text from SystemErrorText.
 */
#include "AtomicFile.h"

#include "WidePath.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace lumora {
namespace {

// Writes all of `content` to a new file at `path`; "" or the reason.
std::string WriteNewFile(const std::wstring& path, std::string_view content) {
    // CREATE_NEW fails when the name already exists instead of writing into some other file.
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return SystemErrorText(::GetLastError());
    std::string error;
    std::size_t done = 0;
    while (error.empty() && done < content.size()) {
        // Each WriteFile call takes at most 1 GiB so the count fits a DWORD; 3 GiB of content goes
        // out in three calls.
        const DWORD want =
            static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1u << 30));
        DWORD wrote = 0;
        // A write of zero bytes counts as a failure as well, so the loop cannot spin without
        // progress.
        if (!::WriteFile(file, content.data() + done, want, &wrote, nullptr) || wrote == 0)
            error = SystemErrorText(::GetLastError());
        done += wrote;
    }
    // The flush comes before the move, so the data is on the disk before the target's name points
    // at it.
    if (error.empty() && !::FlushFileBuffers(file))
        error = SystemErrorText(::GetLastError());
    if (!::CloseHandle(file) && error.empty())
        error = SystemErrorText(::GetLastError());
    return error;
}

} // namespace

std::string WriteFileAtomically(const std::string& path, std::string_view content) {
    const std::optional<std::wstring> target = WidePath(path);
    if (path.empty() || !target)
        return "not a valid file name";
    // The temporary name is the target's with a short suffix of this process.
    const std::wstring temporary =
        *target + L"." + std::to_wstring(::GetCurrentProcessId()) + L".tmp";
    std::string error = WriteNewFile(temporary, content);
    // MOVEFILE_WRITE_THROUGH makes the call return only once the move itself has reached the disk.
    if (error.empty() && !::MoveFileExW(temporary.c_str(), target->c_str(),
                                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = SystemErrorText(::GetLastError());
    // On any failure the temporary file is deleted, so the target keeps its old content.
    if (!error.empty())
        ::DeleteFileW(temporary.c_str());
    return error;
}

namespace {

// Writes all of `content` into the device or pipe already open as `file`; "" or the reason.
std::string WriteInto(HANDLE file, std::string_view content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const DWORD want =
            static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1u << 30));
        DWORD wrote = 0;
        if (!::WriteFile(file, content.data() + done, want, &wrote, nullptr) || wrote == 0)
            return SystemErrorText(::GetLastError());
        done += wrote;
    }
    return {};
}

FileWriteResult Failed(FileWriteResult::Status status, std::string error) {
    FileWriteResult result;
    result.status = status;
    result.error = std::move(error);
    return result;
}

} // namespace

FileWriteResult WriteFileSafely(const std::string& path, std::string_view content,
                                OtherFileWrite other) {
    using Status = FileWriteResult::Status;
    const std::optional<std::wstring> target = WidePath(path);
    if (path.empty() || !target)
        return Failed(Status::kFailed, "not a valid file name");
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // A target that does not exist yet skips these checks and is created by the atomic write.
    if (::GetFileAttributesExW(target->c_str(), GetFileExInfoStandard, &data)) {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            return Failed(Status::kFailed, "is a directory");
        if (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
            return Failed(Status::kReadOnly, "the file is read-only");
    }
    // A name that opens as something other than a disk file (NUL, CON, a named pipe) is never
    // replaced by a file.
    const HANDLE file =
        ::CreateFileW(target->c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        // A disk file is closed again and replaced atomically below; a device or pipe is written
        // in place or refused.
        const bool disk = ::GetFileType(file) == FILE_TYPE_DISK;
        std::string error;
        if (!disk && other == OtherFileWrite::kWriteInto)
            error = WriteInto(file, content);
        ::CloseHandle(file);
        if (!disk) {
            if (other == OtherFileWrite::kLeaveAlone)
                return Failed(Status::kNotRegular, "not a regular file");
            return error.empty() ? FileWriteResult{} : Failed(Status::kFailed, error);
        }
    }
    std::string error = WriteFileAtomically(path, content);
    return error.empty() ? FileWriteResult{} : Failed(Status::kFailed, std::move(error));
}

} // namespace lumora
