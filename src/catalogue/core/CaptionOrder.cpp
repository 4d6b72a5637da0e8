#include "CaptionOrder.h"

#include <array>
#include <cstdint>
#include <vector>

namespace lumora {
namespace {

// The code points of bytes 0x80 to 0xBF in the single-byte Cyrillic code page; 0xC0 to 0xFF
// are U+0410 to U+044F in order. 0x98 is unassigned and kept as a symbol.
constexpr std::array<char32_t, 64> kCyrillicHighBytes = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// Decodes `text` as UTF-8; false when it is not valid UTF-8 (overlong forms, surrogates and
// values above U+10FFFF included).
bool DecodeUtf8(std::string_view text, std::u32string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        int length = 0;
        char32_t cp = 0;
        char32_t least = 0;
        if ((b0 & 0xE0) == 0xC0) {
            length = 2, cp = b0 & 0x1F, least = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            length = 3, cp = b0 & 0x0F, least = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            length = 4, cp = b0 & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(length) > text.size())
            return false;
        for (int k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return true;
}

void DecodeSingleByteCyrillic(std::string_view text, std::u32string& out) {
    out.clear();
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            out.push_back(b);
        else if (b < 0xC0)
            out.push_back(kCyrillicHighBytes[b - 0x80u]);
        else
            out.push_back(0x0410 + (b - 0xC0u));
    }
}

// How one character takes part in the order.
struct Weight {
    std::uint32_t primary = 0; // 0: ignored (hyphens, apostrophes, combining marks)
    std::uint8_t variant = 0;  // 0 plain lower case, +1 upper case, +2 accented
};

// Primary weights by group; each group lies above the one before.
constexpr std::uint32_t kSymbols = 0x000001;      // + code point
constexpr std::uint32_t kDigits = 0x110001;       // + digit
constexpr std::uint32_t kLatin = 0x110100;        // + letter index; extended Latin after z
constexpr std::uint32_t kGreek = 0x110800;        // + code point offset
constexpr std::uint32_t kCyrillic = 0x111000;     // + alphabet position
constexpr std::uint32_t kOtherLetters = 0x112000; // + code point

// Latin letters of U+00C0 to U+00FF by their base letter ('*' for symbols, '^' for letters
// without a base, which follow z).
constexpr std::string_view kLatin1Bases =
    "AAAAAAACEEEEIIIIDNOOOOO*OUUUUY^saaaaaaaceeeeiiiidnooooo*ouuuuy^y";

// The lower-case Cyrillic letters in alphabet order: Russian, with the letters of the other
// languages beside the Russian letter they follow.
constexpr std::u32string_view kCyrillicOrder =
    U"\u0430\u0431\u0432\u0433\u0491\u0434\u0452\u0453\u0435\u0450\u0451\u0454\u0436\u0437"
    U"\u0455\u0438\u045D\u0456\u0457\u0439\u0458\u043A\u043B\u0459\u043C\u043D\u045A\u043E"
    U"\u043F\u0440\u0441\u0442\u045B\u045C\u0443\u045E\u0444\u0445\u0446\u0447\u045F\u0448"
    U"\u0449\u044A\u044B\u044C\u044D\u044E\u044F";

bool IsIgnored(char32_t c) {
    return c == U'-' || c == U'\'' || c == 0x00AD || c == 0x2010 || c == 0x2011 || c == 0x2019 ||
           (c >= 0x0300 && c <= 0x036F);
}

bool IsSymbolOutsideAscii(char32_t c) {
    return c < 0xC0 || c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x2BFF) ||
           (c >= 0x3000 && c <= 0x303F) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF0F) || (c >= 0xFFF0 && c <= 0xFFFF);
}

Weight CyrillicWeight(char32_t c) {
    Weight w;
    char32_t lower = c;
    if (c >= 0x0410 && c <= 0x042F) {
        lower = c + 0x20, w.variant = 1;
    } else if (c >= 0x0400 && c <= 0x040F) {
        lower = c + 0x50, w.variant = 1;
    } else if (c >= 0x0460 && c <= 0x04FF && c % 2 == 0) {
        lower = c + 1, w.variant = 1;
    }
    const std::size_t at = kCyrillicOrder.find(lower);
    w.primary = at != std::u32string_view::npos
                    ? kCyrillic + static_cast<std::uint32_t>(at)
                    : kCyrillic + 0x100 + static_cast<std::uint32_t>(lower);
    return w;
}

Weight WeightOf(char32_t c) {
    Weight w;
    if (IsIgnored(c))
        return w;
    if (c >= U'0' && c <= U'9') {
        w.primary = kDigits + (c - U'0');
    } else if (c >= U'a' && c <= U'z') {
        w.primary = kLatin + (c - U'a');
    } else if (c >= U'A' && c <= U'Z') {
        w.primary = kLatin + (c - U'A');
        w.variant = 1;
    } else if (c < 0x80) {
        w.primary = kSymbols + c;
    } else if (c <= 0xFF) {
        const char base = c >= 0xC0 ? kLatin1Bases[c - 0xC0u] : '*';
        if (base == '*') {
            w.primary = kSymbols + c;
        } else if (base == '^') {
            w.primary = kLatin + 0x20 + ((c | 0x20) - 0xC0u); // thorn
            w.variant = c < 0xE0 ? 1 : 0;
        } else {
            const bool upper = base >= 'A' && base <= 'Z';
            w.primary = kLatin + static_cast<std::uint32_t>((upper ? base - 'A' : base - 'a'));
            w.variant = static_cast<std::uint8_t>(2 + (upper ? 1 : 0));
        }
    } else if (c >= 0x0100 && c <= 0x024F) {
        w.primary = kLatin + 0x100 + (c - 0x100u);
    } else if (c >= 0x0370 && c <= 0x03FF) {
        w.primary = kGreek + (c - 0x370u);
    } else if (c >= 0x0400 && c <= 0x04FF) {
        w = CyrillicWeight(c);
    } else if (IsSymbolOutsideAscii(c)) {
        w.primary = kSymbols + c;
    } else {
        w.primary = kOtherLetters + c;
    }
    return w;
}

// Three key bytes for a primary weight below 0x3F0000, none of them NUL, the first above the
// level separator 0x01, so that keys of different lengths still compare weight by weight.
void AppendPrimary(std::string& key, std::uint32_t primary) {
    key += static_cast<char>(0x02 + (primary >> 14));
    key += static_cast<char>(0x01 + ((primary >> 7) & 0x7F));
    key += static_cast<char>(0x01 + (primary & 0x7F));
}

} // namespace

std::string CaptionSortKey(std::string_view caption) {
    // Scratch space kept between calls: a scan makes one key per listed entry.
    thread_local std::u32string text;
    thread_local std::vector<Weight> weights;
    if (!DecodeUtf8(caption, text))
        DecodeSingleByteCyrillic(caption, text);
    weights.clear();
    for (const char32_t c : text)
        weights.push_back(WeightOf(c));

    std::string key;
    key.reserve(weights.size() * 5 + caption.size() + 3);
    for (const Weight& w : weights)
        if (w.primary != 0)
            AppendPrimary(key, w.primary);
    key += '\x01';
    for (const Weight& w : weights)
        if (w.primary != 0)
            key += static_cast<char>(0x02 + w.variant);
    key += '\x01';
    for (const Weight& w : weights)
        key += w.primary != 0 ? '\x02' : '\x03';
    key += '\x01';
    for (const char c : caption)
        key += c == '\0' ? '\x01' : c; // file names hold no NUL; keep keys free of it anyway
    return key;
}

bool CaptionLess(std::string_view a, std::string_view b) {
    return CaptionSortKey(a) < CaptionSortKey(b);
}

} // namespace lumora
