/*
 * Chooses the text language from the user's Windows UI language.
 */
#include "UserLanguage.h"

#include "LanguageChoice.h"

#include <windows.h>

namespace lumora {

Language LanguageFromUserInterface() {
    return LanguageForWindowsLangId(GetUserDefaultUILanguage());
}

} // namespace lumora
