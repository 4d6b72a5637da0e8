/*
 * Picks the text language from POSIX locale variables or from a Windows LANGID. ChooseLanguage
 * tries the entries of LANGUAGE one by one, then falls back to the first non-empty locale
 * variable. Each name passes through LocaleLanguagePart before lookup.
 */
#include "LanguageChoice.h"

namespace lumora {
namespace {

// The C library's own locales name no language: the program's texts stay in its own one.
bool NamesNoLanguage(std::string_view locale) {
    const std::string_view part = LocaleLanguagePart(locale);
    // "C.UTF-8" cuts down to "C" and counts as naming no language.
    return part.empty() || part == "C" || part == "POSIX";
}

} // namespace

std::string_view LocaleLanguagePart(std::string_view locale) {
    // With no separator, find gives npos and substr keeps the whole text, so "en" stays "en".
    return locale.substr(0, locale.find_first_of("_.@"));
}

Language ChooseLanguage(const LocaleEnvironment& env) {
    std::string_view list = env.language;
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        // The last entry has no colon after it, so the rest of the list becomes empty and the loop
        // ends.
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        if (const auto language = LanguageForCode(LocaleLanguagePart(entry)))
            return *language;
    }
    std::string_view locale;
    for (std::string_view candidate : {env.lcAll, env.lcMessages, env.lang}) {
        if (!candidate.empty()) {
            locale = candidate;
            break;
        }
    }
    if (NamesNoLanguage(locale))
        return Language::ru;
    // Unlike LANGUAGE, a locale never gets skipped. "de_DE.UTF-8" gives "de", which has no texts,
    // so the result is English.
    return LanguageForCode(LocaleLanguagePart(locale)) == Language::ru ? Language::ru
                                                                       : Language::en;
}

Language LanguageForWindowsLangId(std::uint16_t langId) {
    constexpr std::uint16_t kPrimaryLanguageMask = 0x3FF;
    constexpr std::uint16_t kLangRussian = 0x19;
    // The mask keeps the primary language bits: 0x0419 & 0x3FF is 0x19, which is Russian.
    return (langId & kPrimaryLanguageMask) == kLangRussian ? Language::ru : Language::en;
}

} // namespace lumora
