/*
 * Reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG from the process environment and hands them to
 * ChooseLanguage.
 */
#include "EnvironmentLanguage.h"

#include "LanguageChoice.h"

#include <cstdlib>

namespace lumora {
namespace {

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable becomes an empty view, which ChooseLanguage skips like an empty one.
    return value ? std::string_view(value) : std::string_view();
}

} // namespace

Language LanguageFromEnvironment() {
    return ChooseLanguage(LocaleEnvironment{Variable("LANGUAGE"), Variable("LC_ALL"),
                                            Variable("LC_MESSAGES"), Variable("LANG")});
}

} // namespace lumora
