#include "LanguageChoice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace lumora {
namespace {

struct ChoiceCase {
    LocaleEnvironment env;
    Language expected;
};

const ChoiceCase kChoiceCases[] = {
    // Nothing set, or only the C library's own locales: the program's own language.
    {{"", "", "", ""}, Language::ru},
    {{"", "", "", "C"}, Language::ru},
    {{"", "", "", "POSIX"}, Language::ru},
    {{"", "", "", "C.UTF-8"}, Language::ru},
    {{"", "C", "", "en_GB.UTF-8"}, Language::ru},
    // Each of the three locale variables alone.
    {{"", "ru_RU.UTF-8", "", ""}, Language::ru},
    {{"", "", "ru_RU.UTF-8", ""}, Language::ru},
    {{"", "", "", "ru_RU.UTF-8"}, Language::ru},
    {{"", "", "", "ru"}, Language::ru},
    {{"", "", "", "ru_UA.KOI8-U"}, Language::ru},
    {{"", "", "", "en_GB"}, Language::en},
    {{"", "", "", "en_US.UTF-8"}, Language::en},
    {{"", "", "", "de_DE"}, Language::en},
    {{"", "", "", "de_DE.UTF-8@euro"}, Language::en},
    {{"", "en_GB.UTF-8", "", ""}, Language::en},
    {{"", "", "de_DE", ""}, Language::en},
    // The first non-empty of LC_ALL, LC_MESSAGES, LANG decides.
    {{"", "ru_RU.UTF-8", "de_DE", "en_GB"}, Language::ru},
    {{"", "de_DE", "ru_RU.UTF-8", "ru_RU.UTF-8"}, Language::en},
    {{"", "", "ru_RU.UTF-8", "de_DE"}, Language::ru},
    {{"", "", "de_DE", "ru"}, Language::en},
    {{"", "", "", "POSIX"}, Language::ru},
    {{"", "", "C", "ru_RU.UTF-8"}, Language::ru},
    {{"", "", "POSIX", "de_DE"}, Language::ru},
    // LANGUAGE: the first language the program has wins, over every locale variable.
    {{"de:ru", "", "", "de_DE.UTF-8"}, Language::ru},
    {{"de:en:ru", "", "", "ru_RU.UTF-8"}, Language::en},
    {{"ru", "en_GB.UTF-8", "", ""}, Language::ru},
    {{"en", "", "", "ru_RU.UTF-8"}, Language::en},
    {{"ru_RU:en", "", "", ""}, Language::ru},
    {{"en_GB:ru", "", "", "ru_RU.UTF-8"}, Language::en},
    {{"::de::ru:", "", "", ""}, Language::ru},
    {{"RU", "", "", "de_DE"}, Language::ru},
    // A LANGUAGE list without a language the program has leaves the choice to the locale.
    {{"de:fr", "", "", "ru_RU.UTF-8"}, Language::ru},
    {{"de:fr", "", "", "de_DE.UTF-8"}, Language::en},
    {{"de", "", "", ""}, Language::ru},
    {{":", "", "", "en_GB"}, Language::en},
    {{"C", "", "", "en_GB"}, Language::en},
    // Languages that only start like one the program has are other languages.
    {{"", "", "", "rue_UA"}, Language::en},
    {{"eng:ruz", "", "", "de_DE"}, Language::en},
};

TEST(LanguageChoice, FollowsLanguageThenTheFirstLocaleVariable) {
    for (const ChoiceCase& c : kChoiceCases) {
        SCOPED_TRACE(
            "LANGUAGE=" + std::string(c.env.language) + " LC_ALL=" + std::string(c.env.lcAll) +
            " LC_MESSAGES=" + std::string(c.env.lcMessages) + " LANG=" + std::string(c.env.lang));
        EXPECT_EQ(ChooseLanguage(c.env), c.expected);
    }
}

TEST(LanguageChoice, WindowsLanguageIdsByTheirPrimaryLanguage) {
    const struct {
        std::uint16_t langId;
        Language expected;
    } cases[] = {
        {0x0419, Language::ru}, // Russian (Russia)
        {0x0819, Language::ru}, // Russian (Moldova)
        {0x0409, Language::en}, // English (United States)
        {0x0809, Language::en}, // English (United Kingdom)
        {0x0407, Language::en}, // German
        {0x0422, Language::en}, // Ukrainian
        {0x0000, Language::en}, // neutral
        {0x7C19, Language::ru}, // a Russian sublanguage beyond the usual ones
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.langId);
        EXPECT_EQ(LanguageForWindowsLangId(c.langId), c.expected);
    }
}

TEST(LanguageChoice, LanguageCodesRoundTrip) {
    for (std::size_t i = 0; i < kLanguageCount; ++i) {
        const auto language = static_cast<Language>(i);
        EXPECT_EQ(LanguageForCode(LanguageCode(language)), language);
    }
    EXPECT_EQ(LanguageForCode("De"), std::nullopt);
    EXPECT_EQ(LanguageForCode(""), std::nullopt);
}

} // namespace
} // namespace lumora
