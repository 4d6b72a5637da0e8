// Skin paths compared without regard to letter case: names of any bytes, as listings give them.

#include "Utf8CaseFold.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumora;
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::string_view a = all.substr(0, size / 2);
    const std::string_view b = all.substr(size / 2);
    // Reflexive and symmetric, whatever the bytes; never reads past either text.
    if (!EqualIgnoringCase(a, a) || EqualIgnoringCase(a, b) != EqualIgnoringCase(b, a))
        std::abort();
    // ASCII letters in the other case compare equal.
    std::string upper(a);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    if (!EqualIgnoringCase(a, upper))
        std::abort();
    return 0;
}
