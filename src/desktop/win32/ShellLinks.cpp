/*
 * Looks up shell handlers by reading default values under HKEY_CLASSES_ROOT, and opens addresses
 * with ShellExecuteW. FindShellCommand follows an extension to its file type name and then to that
 * type's open command. It falls back to a command key under the extension itself. Web links need
 * commands for both ".html" and ".htm". Mail links only need MAPI32.DLL to load.
 */
#include "ShellLinks.h"

#include "UniqueHandles.h"
#include "WideText.h"

#include <shellapi.h>

namespace lumora {
namespace {

std::wstring DefaultValue(const std::wstring& subKey) {
    UniqueHKey key;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, subKey.c_str(), 0, KEY_QUERY_VALUE, key.Receive()) !=
        ERROR_SUCCESS)
        return {};
    DWORD type = 0;
    DWORD bytes = 0;
    // The first query returns only the type and byte size. Anything that is not a string, or is
    // larger than 64 KiB, is refused.
    if (RegQueryValueExW(key.Get(), nullptr, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ) || bytes > 64 * 1024)
        return {};
    // One extra character covers a value stored without a terminator. For example, 20 bytes give a
    // buffer of 11 characters.
    std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key.Get(), nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value.data()),
                         &bytes) != ERROR_SUCCESS)
        return {};
    value.resize(bytes / sizeof(wchar_t));
    // The second query may return a count that includes the stored terminator. For example, 20
    // bytes resize to 10 characters, and a final L'\0' is popped, leaving 9.
    while (!value.empty() && value.back() == L'\0')
        value.pop_back();
    return value;
}

} // namespace

std::wstring FindShellCommand(const std::wstring& extension) {
    const std::wstring typeName = DefaultValue(extension);
    if (!typeName.empty())
        return DefaultValue(typeName + L"\\shell\\open\\command");
    return DefaultValue(extension + L"\\shell\\open\\command");
}

bool HasShellHandler(TmdLinkType type) {
    if (type == TmdLinkType::http)
        return !FindShellCommand(L".html").empty() && !FindShellCommand(L".htm").empty();
    HMODULE mapi = LoadLibraryW(L"MAPI32.DLL");
    if (mapi == nullptr)
        return false;
    FreeLibrary(mapi);
    return true;
}

void OpenWithShell(const std::string& target) {
    const std::u16string wide = Utf8ToUtf16(target);
    // Each char16_t is copied into a wchar_t, which is also 16 bits on Windows.
    const std::wstring address(wide.begin(), wide.end());
    ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

} // namespace lumora
