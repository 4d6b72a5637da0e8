#include "WideText.h"

#include <cstdint>

namespace lumora {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the sequence at `at` and advances past it. Gives kReplacement (and advances one
// byte) for a byte that starts no well-formed sequence; `ok` is cleared then.
char32_t DecodeOne(std::string_view s, std::size_t& at, bool& ok) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, least = 0x10000;
    }
    if (length == 0 || at + static_cast<std::size_t>(length) > s.size()) {
        ok = false;
        ++at;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ok = false;
            ++at;
            return kReplacement;
        }
        code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF) {
        ok = false;
        ++at;
        return kReplacement;
    }
    at += static_cast<std::size_t>(length);
    return code; // surrogates (ED A0..BF xx) pass: they stand for unpaired ones
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Converts, and reports whether the text was well-formed and survives the way back (an
// encoded high surrogate followed by an encoded low one would come back as one four-byte
// sequence, so that pair counts as not well-formed).
std::u16string Convert(std::string_view utf8, bool& ok) {
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t at = 0;
    bool lastWasHigh = false;
    while (at < utf8.size()) {
        const char32_t code = DecodeOne(utf8, at, ok);
        if (lastWasHigh && IsLowSurrogate(code))
            ok = false;
        lastWasHigh = IsHighSurrogate(code);
        if (code >= 0x10000) {
            const char32_t v = code - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
    }
    return out;
}

} // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
    bool ok = true;
    return Convert(utf8, ok);
}

bool Utf8IsWellFormed(std::string_view utf8) {
    bool ok = true;
    Convert(utf8, ok);
    return ok;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char32_t unit = utf16[i];
        if (IsHighSurrogate(unit) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            const char32_t low = utf16[++i];
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace lumora
