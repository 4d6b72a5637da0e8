#pragma once

#include "Language.h"
#include "StoreNotice.h"

#include <string>

namespace lumora {

// The message box's text for `notice`, in `language`, from the program's texts: the file and
// the unread lines' numbers, without the reader's or the system's own wording of the reason.
std::string StoreNoticeText(const StoreNotice& notice, Language language);

// The same notice as one English line for standard error, with the reason.
std::string StoreNoticeLogLine(const StoreNotice& notice);

} // namespace lumora
