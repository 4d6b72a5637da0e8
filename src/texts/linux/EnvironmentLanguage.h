#pragma once

#include "Language.h"

namespace lumora {

// The language of the program's texts for this process's environment (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG; see ChooseLanguage). Never fails.
Language LanguageFromEnvironment();

} // namespace lumora
