#include "Utf8CaseFold.h"

namespace lumora {
namespace {

// One step through UTF-8 text: the code point at `at` and the bytes it takes. A byte that
// starts no well-formed sequence is returned as a value above every code point (so that it
// only ever equals the same byte) and takes one byte.
struct Step {
    char32_t code;
    std::size_t length;
};

constexpr char32_t kRawByte = 0x110000;

Step Decode(std::string_view s, std::size_t at) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[at + i]); };
    const unsigned char lead = b(0);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {kRawByte + lead, 1};
    }
    if (s.size() - at < length || b(1) < low || b(1) > high)
        return {kRawByte + lead, 1};
    for (std::size_t i = 1; i < length; ++i) {
        if (b(i) < 0x80 || b(i) > 0xBF)
            return {kRawByte + lead, 1};
        code = (code << 6) | (b(i) & 0x3Fu);
    }
    return {code, length};
}

// Upper case at even code points, lower case at the odd one after it, within [first, last].
bool EvenUpper(char32_t c, char32_t first, char32_t last) {
    return c >= first && c <= last && (c - first) % 2 == 0;
}

} // namespace

char32_t FoldCodePoint(char32_t c) {
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
    // Latin-1 supplement: À to Þ, but not the multiplication sign.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    // Latin Extended-A, in pairs; the Turkish İ and ı, ĸ, ŉ and ſ stay as they are.
    if (EvenUpper(c, 0x100, 0x12F) || EvenUpper(c, 0x132, 0x137) || EvenUpper(c, 0x14A, 0x177))
        return c + 1;
    if (EvenUpper(c, 0x139, 0x148) || EvenUpper(c, 0x179, 0x17E))
        return c + 1;
    if (c == 0x178) // Ÿ
        return 0xFF;
    // Greek: accented capitals, then Α to Ω (0x3A2 is unassigned); final sigma folds to σ.
    if (c == 0x386)
        return 0x3AC;
    if (c >= 0x388 && c <= 0x38A)
        return c + 0x25;
    if (c == 0x38C)
        return 0x3CC;
    if (c == 0x38E || c == 0x38F)
        return c + 0x3F;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        return c + 0x20;
    if (c == 0x3C2)
        return 0x3C3;
    // Cyrillic: Ѐ to Џ, А to Я, then the letters in pairs (Ӏ stands apart).
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    if (EvenUpper(c, 0x460, 0x481) || EvenUpper(c, 0x48A, 0x4BF) || EvenUpper(c, 0x4D0, 0x52F))
        return c + 1;
    if (EvenUpper(c, 0x4C1, 0x4CE))
        return c + 1;
    if (c == 0x4C0)
        return 0x4CF;
    return c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    std::size_t i = 0;
    while (i < a.size()) {
        if (a[i] == b[i] && static_cast<unsigned char>(a[i]) < 0x80) {
            ++i;
            continue;
        }
        const Step x = Decode(a, i);
        const Step y = Decode(b, i);
        if (x.length != y.length || FoldCodePoint(x.code) != FoldCodePoint(y.code))
            return false;
        i += x.length;
    }
    return true;
}

} // namespace lumora
