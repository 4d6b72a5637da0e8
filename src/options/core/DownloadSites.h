#pragma once

#include "TextId.h"

#include <span>
#include <string_view>

namespace lumora {

// One item of the options window's download menu: its component name, its caption and the
// name of its address in the addresses file (see LinkAddresses).
struct TDownloadSite {
    std::string_view name;
    TextId caption;
    std::string_view addressKey;
};

// The download menu's five sites, in menu order. Never fails.
std::span<const TDownloadSite> DownloadSites();

} // namespace lumora
