/*
 * Bridges UTF-8 text and the UTF-16 strings of the system's W calls through the WideText
 * converters, and turns system error codes into UTF-8 messages.
 */
#include "WidePath.h"

#include "WideText.h"

namespace lumora {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wide calls take UTF-16");

std::optional<std::wstring> WidePath(std::string_view utf8) {
    // A NUL would cut the name short at the system call, and malformed UTF-8 would convert to some
    // other name, so both give nothing.
    if (utf8.find('\0') != std::string_view::npos || !Utf8IsWellFormed(utf8))
        return std::nullopt;
    const std::u16string wide = Utf8ToUtf16(utf8);
    return std::wstring(wide.begin(), wide.end());
}

std::string NarrowName(const wchar_t* wide) {
    std::u16string units;
    // Copies unit by unit up to the zero terminator.
    for (const wchar_t* p = wide; *p != L'\0'; ++p)
        units += static_cast<char16_t>(*p);
    return Utf16ToUtf8(units);
}

std::string SystemErrorText(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string result;
    if (length != 0 && text != nullptr) {
        result = NarrowName(text);
        // Trims the trailing line break and full stop: "Access is denied.\r\n" becomes "Access is
        // denied".
        while (!result.empty() && (result.back() == '\n' || result.back() == '\r' ||
                                   result.back() == ' ' || result.back() == '.'))
            result.pop_back();
    }
    if (text != nullptr)
        ::LocalFree(text);
    // When the system has no text, or the text trims to nothing, the decimal code is given
    // instead.
    if (result.empty())
        result = "system error " + std::to_string(error);
    return result;
}

} // namespace lumora
