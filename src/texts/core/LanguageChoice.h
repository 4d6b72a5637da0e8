#pragma once

#include "Language.h"

#include <cstdint>
#include <string_view>

namespace lumora {

// The environment variables that name a user's language on a POSIX system, as read at start.
// An unset variable is empty.
struct LocaleEnvironment {
    std::string_view language;   // LANGUAGE: a colon-separated list of preferred languages
    std::string_view lcAll;      // LC_ALL
    std::string_view lcMessages; // LC_MESSAGES
    std::string_view lang;       // LANG
};

// The language of the program's texts for these variables, the way gettext programs choose:
// the first entry of LANGUAGE that the program has texts in wins; without one, the first
// non-empty of LC_ALL, LC_MESSAGES and LANG decides. A locale of the C library (C, POSIX,
// C.UTF-8) or none at all means no language was chosen and gives Russian, the program's own;
// Russian gives Russian; every other language gives English. Never fails.
Language ChooseLanguage(const LocaleEnvironment& env);

// The language of the program's texts for a Windows language identifier (LANGID, as
// GetUserDefaultUILanguage returns it): Russian when its primary language is Russian (0x19),
// English for every other one. Never fails.
Language LanguageForWindowsLangId(std::uint16_t langId);

// The language part of a locale name ("ru" of "ru_RU.UTF-8@euro"): the text before the first
// "_", "." or "@". Never fails.
std::string_view LocaleLanguagePart(std::string_view locale);

} // namespace lumora
