#pragma once

#include "Language.h"

class QCoreApplication;

namespace lumora {

// Makes the toolkit's own texts (its dialogs' buttons, the edit boxes' context menu) speak
// `language`: for Russian it installs the toolkit's Russian translation on `app` from the
// system's translations folder; English is the toolkit's own language. Returns false when a
// translation is needed and none is installed (the toolkit then stays English). Call it once,
// after the application object exists.
bool InstallToolkitTranslation(QCoreApplication& app, Language language);

} // namespace lumora
