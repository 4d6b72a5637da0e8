#pragma once

#include "Language.h"

#include <QTranslator>

#include <memory>

namespace lumora {

// The toolkit's own texts (its dialogs' buttons, the edit boxes' context menu) in `language`,
// loaded from the system's translations folder; install it on the application. Nothing for
// English, the toolkit's own language, and nothing when the translation is not installed (the
// toolkit then stays English).
std::unique_ptr<QTranslator> ToolkitTranslation(Language language);

} // namespace lumora
