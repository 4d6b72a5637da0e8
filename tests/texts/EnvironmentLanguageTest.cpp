/*
 * Checks that LanguageFromEnvironment reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG from the
 * process's real environment. SetUp records each variable's value or its absence. Each test
 * overwrites the variables through Set, and TearDown puts back exactly what was recorded, so later
 * tests in the same process see the environment unchanged.
 */
#include "EnvironmentLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace lumora {
namespace {

// The edge reads the process's own variables.
class EnvironmentLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // An unset variable is kept as nullopt, which differs from one set to an empty string,
            // so TearDown can unset it instead of setting it empty.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (saved_[i])
                setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }
    // A null argument unsets its variable; the four arguments follow the order of kNames.
    static void Set(const char* language, const char* lcAll, const char* lcMessages,
                    const char* lang) {
        const char* values[] = {language, lcAll, lcMessages, lang};
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (values[i])
                setenv(kNames[i], values[i], 1);
            else
                unsetenv(kNames[i]);
        }
    }
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(EnvironmentLanguageTest, ReadsTheFourVariables) {
    Set(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(LanguageFromEnvironment(), Language::ru);
    Set(nullptr, nullptr, nullptr, "en_US.UTF-8");
    EXPECT_EQ(LanguageFromEnvironment(), Language::en);
    Set(nullptr, nullptr, "ru_RU.UTF-8", "en_US.UTF-8");
    EXPECT_EQ(LanguageFromEnvironment(), Language::ru);
    // LC_ALL wins over LC_MESSAGES and LANG, and de_DE, a language without texts, gives English.
    Set(nullptr, "de_DE.UTF-8", "ru_RU.UTF-8", "en_US.UTF-8");
    EXPECT_EQ(LanguageFromEnvironment(), Language::en);
    // LANGUAGE wins over LC_ALL: its list is searched for the first language with texts, so de is
    // skipped and ru chosen.
    Set("de:ru", "de_DE.UTF-8", nullptr, nullptr);
    EXPECT_EQ(LanguageFromEnvironment(), Language::ru);
}

} // namespace
} // namespace lumora
