/*
 * Maps language codes to the Language enumeration and back through kLanguageCodes, whose index is
 * the enumerator's value.
 */
#include "Language.h"

namespace lumora {
namespace {

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are folded, so "EN" matches "en", while every other byte must match exactly.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

} // namespace

std::optional<Language> LanguageForCode(std::string_view code) {
    for (std::size_t i = 0; i < kLanguageCount; ++i) {
        if (EqualIgnoringAsciiCase(code, kLanguageCodes[i]))
            return static_cast<Language>(i);
    }
    return std::nullopt;
}

std::string_view LanguageCode(Language language) {
    const auto i = static_cast<std::size_t>(language);
    // A value outside the enumeration gives the first code, "ru", instead of reading past the
    // array.
    return i < kLanguageCount ? kLanguageCodes[i] : kLanguageCodes[0];
}

} // namespace lumora
