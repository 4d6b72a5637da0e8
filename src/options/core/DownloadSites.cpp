#include "DownloadSites.h"

#include <array>

namespace lumora {
namespace {

// Each caption has two blanks after its digit.
constexpr std::array<TDownloadSite, 5> kSites{{
    {"N1", "&1  Официальный сайт", "https://lumora-clock.example/skins"},
    {"N1collection1", "&2  Dazar 3 ivizovidav", "https://dazar-ivizovidav.example/"},
    {"All4Lumora1", "&3  All for Lumora", "https://all-for-lumora.example/"},
    {"N2collection1", "&4  Lumora Skins", "https://lumora-skins.example/"},
    {"DigitMania1", "&5  Vedav Azevu", "https://vedav-azevu.example/"},
}};

} // namespace

std::span<const TDownloadSite> DownloadSites() {
    return kSites;
}

} // namespace lumora
