/*
 * Chooses the text language from the user's Windows UI language identifier.
 */
#include "UserInterfaceLanguage.h"

#include "LanguageChoice.h"

#include <windows.h>

namespace lumora {

Language LanguageFromUserInterface() {
    return LanguageForWindowsLangId(static_cast<std::uint16_t>(GetUserDefaultUILanguage()));
}

} // namespace lumora
