/*
 * Keeps the autostart value under the Run key of the two roots given at construction. Enable
 * creates the user's key if needed and writes the quoted program path only when the stored text
 * differs. Disable deletes the user's value. A successful Enable and every Disable then try to
 * delete the machine's value, with failures there ignored. ReadText is the one read, used to skip
 * a write that would change nothing.
 */
#include "RunKeyAutostart.h"

#include "UniqueHandles.h"
#include "WidePath.h"
#include "WideText.h"

#include <vector>

namespace lumora {
namespace {

// Wide copies of the header's key and value names, made once, give the W calls zero-terminated
// strings.
const std::wstring kRunKeyText(RunKeyAutostart::kRunKey);
const std::wstring kValueText(RunKeyAutostart::kValueName);

// The text now held by the value, or nothing when it is missing or holds no text.
std::optional<std::wstring> ReadText(HKEY key) {
    DWORD type = 0;
    DWORD size = 0;
    // The first query asks only for the type and byte size. A value that is not REG_SZ, or that is
    // over 64 KiB, counts as missing and is overwritten by Enable.
    if (RegQueryValueExW(key, kValueText.c_str(), nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ || size > 64 * 1024)
        return std::nullopt;
    // One extra zeroed wchar_t ends the text even when the stored bytes lack a terminator. If the
    // value grew between the two queries, the second one fails and gives nothing.
    std::vector<wchar_t> text(size / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key, kValueText.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS)
        return std::nullopt;
    // The text ends at its first zero, so anything after an embedded zero is left out of the
    // comparison.
    return std::wstring(text.data());
}

} // namespace

RunKeyAutostart::RunKeyAutostart(HKEY userRoot, HKEY machineRoot)
    : userRoot_(userRoot), machineRoot_(machineRoot) {}

std::wstring RunKeyAutostart::RunCommand(std::string_view programFile) {
    const std::u16string wide = Utf8ToUtf16(programFile);
    std::wstring command = L"\"";
    // Each UTF-16 unit is copied as a wchar_t, with '/' turned into '\': C:/Program Files/x.exe
    // gives C:\Program Files\x.exe inside quotes.
    for (const char16_t c : wide)
        command += c == u'/' ? L'\\' : static_cast<wchar_t>(c);
    command += L'"';
    return command;
}

std::string RunKeyAutostart::Enable(std::string_view programFile) {
    const std::wstring command = RunCommand(programFile);
    UniqueHKey key;
    const LSTATUS opened =
        RegCreateKeyExW(userRoot_, kRunKeyText.c_str(), 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, key.Receive(), nullptr);
    if (opened != ERROR_SUCCESS)
        return SystemErrorText(static_cast<DWORD>(opened));
    // An unchanged value is left untouched. A missing or unreadable value is an empty optional,
    // which compares unequal, so it gets written.
    if (ReadText(key.Get()) != command) {
        const LSTATUS set =
            RegSetValueExW(key.Get(), kValueText.c_str(), 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(command.c_str()),
                           static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
        if (set != ERROR_SUCCESS)
            return SystemErrorText(static_cast<DWORD>(set));
    }
    // The machine's copy is removed only once the user's value holds the command.
    RemoveMachineValue();
    return {};
}

void RunKeyAutostart::Disable() {
    UniqueHKey key;
    // A missing key is nothing to remove, and the result of the delete is not checked.
    if (RegOpenKeyExW(userRoot_, kRunKeyText.c_str(), 0, KEY_SET_VALUE, key.Receive()) ==
        ERROR_SUCCESS)
        RegDeleteValueW(key.Get(), kValueText.c_str());
    RemoveMachineValue();
}

void RunKeyAutostart::RemoveMachineValue() const {
    // Without administrator rights the key does not open for writing; that is no fault of the
    // user's and is not reported.
    UniqueHKey key;
    if (RegOpenKeyExW(machineRoot_, kRunKeyText.c_str(), 0, KEY_SET_VALUE, key.Receive()) ==
        ERROR_SUCCESS)
        RegDeleteValueW(key.Get(), kValueText.c_str());
}

// The same path as kRunKey in narrow form, without the root's name.
std::string RunKeyAutostart::Place() const {
    return "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
}

} // namespace lumora
