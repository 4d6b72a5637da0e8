#pragma once

#include "StoreNotice.h"

#include <vector>

namespace lumora {

// Reports each of `notices` once: a warning box in the user's language, an English line on
// standard error.
void ShowStoreNotices(const std::vector<StoreNotice>& notices);

} // namespace lumora
