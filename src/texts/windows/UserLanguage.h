#pragma once

#include "Language.h"

namespace lumora {

// The language of the program's texts for the user's Windows UI language
// (GetUserDefaultUILanguage; see LanguageForWindowsLangId). Never fails.
Language LanguageFromUserInterface();

} // namespace lumora
