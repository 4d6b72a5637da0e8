// Names listed by Windows reach the program as UTF-16 and go back to the system as UTF-16:
// every conversion must stay in bounds, and a name must survive the way there and back, so
// that a listed file can be opened again.
#include "WideText.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view utf8(reinterpret_cast<const char*>(data), size);
    const std::u16string wide = lumora::Utf8ToUtf16(utf8);
    if (lumora::Utf8IsWellFormed(utf8) && lumora::Utf16ToUtf8(wide) != utf8)
        std::abort();

    // The same bytes read as UTF-16 units, as a listing gives them.
    std::u16string units;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        units += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    const std::string narrow = lumora::Utf16ToUtf8(units);
    if (!lumora::Utf8IsWellFormed(narrow) || lumora::Utf8ToUtf16(narrow) != units)
        std::abort();
    return 0;
}
