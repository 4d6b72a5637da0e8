#include "AtomicFile.h"

#include "WidePath.h"

#include <windows.h>

#include <optional>

namespace lumora {
namespace {

// Writes all of `content` to a new file at `path`; "" or the reason.
std::string WriteNewFile(const std::wstring& path, std::string_view content) {
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return SystemErrorText(::GetLastError());
    std::string error;
    std::size_t done = 0;
    while (error.empty() && done < content.size()) {
        const DWORD want =
            static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1u << 30));
        DWORD wrote = 0;
        if (!::WriteFile(file, content.data() + done, want, &wrote, nullptr) || wrote == 0)
            error = SystemErrorText(::GetLastError());
        done += wrote;
    }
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
    if (error.empty() && !::MoveFileExW(temporary.c_str(), target->c_str(),
                                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = SystemErrorText(::GetLastError());
    if (!error.empty())
        ::DeleteFileW(temporary.c_str());
    return error;
}

} // namespace lumora
