#pragma once

#include <span>
#include <string_view>

namespace lumora {

// One item of the options window's download menu: its component name, its caption and the
// address that it opens in the user's web browser.
struct TDownloadSite {
    std::string_view name;
    std::string_view caption;
    std::string_view url;
};

// The download menu's five sites, in menu order. Never fails.
std::span<const TDownloadSite> DownloadSites();

} // namespace lumora
