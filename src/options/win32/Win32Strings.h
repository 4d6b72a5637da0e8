#pragma once

#include "TextId.h"
#include "Texts.h"
#include "WideText.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace lumora {

// UTF-8 texts of the program to the wide strings of the W calls, and back.
inline std::wstring Wide(std::string_view utf8) {
    const std::u16string w = Utf8ToUtf16(utf8);
    return std::wstring(w.begin(), w.end());
}

inline std::wstring WideText(TextId id) {
    return Wide(Text(id));
}

inline std::string Narrow(std::wstring_view wide) {
    return Utf16ToUtf8(
        std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

// The text of a window (a control's caption or an edit box's contents).
inline std::wstring WindowText(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace lumora
