/*
 * Keeps the download menu's sites as one constant array in menu order and hands it out as a span,
 * so callers neither copy nor own it.
 */
#include "DownloadSites.h"

#include <array>

namespace lumora {
namespace {

constexpr std::array<TDownloadSite, 5> kSites{{
    {"N1", TextId::DownloadSite1, "official-site"},
    {"N1collection1", TextId::DownloadSite2, "dazar-3-ivizovidav"},
    {"All4Lumora1", TextId::DownloadSite3, "all-for-lumora"},
    {"N2collection1", TextId::DownloadSite4, "lumora-skins"},
    {"DigitMania1", TextId::DownloadSite5, "vedav-azevu"},
}};

} // namespace

std::span<const TDownloadSite> DownloadSites() {
    return kSites;
}

} // namespace lumora
