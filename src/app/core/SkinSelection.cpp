/*
 * Makes random skin picks and stores each one at once as CurrentSkin. Each pick rescans the stored
 * LumoraDirectory and the own skins directories, using a generator seeded from clock_.Now(). The
 * hourly rule runs on the armed flag: ticks outside minute 00 set it, and the first tick of minute
 * 00 uses it up.
 */
#include "SkinSelection.h"

#include "SettingsStore.h"

namespace lumora {

// An empty factory is replaced by FreshRandom, so random_ can always be called.
SkinSelection::SkinSelection(SettingsStore& settings, const TimeSource& clock, RandomFactory random)
    : settings_(settings), clock_(clock),
      random_(random ? std::move(random) : RandomFactory(FreshRandom)) {}

std::string SkinSelection::Pick(const std::string& current) {
    return PickRandomSkin(current, settings_.LumoraDirectory().Value, settings_.OwnSkinsDirs(),
                          random_(clock_.Now()));
}

void SkinSelection::StartupSkinPick() {
    if (settings_.SkinMethod() != TSelectSkinMethod::smStartupRandom)
        return;
    settings_.CurrentSkin().SetVal(Pick(settings_.CurrentSkin().Value));
}

std::optional<std::string> SkinSelection::HourlySkinCheck(DateTime now,
                                                          const std::string& clockPath) {
    // Every tick outside minute 00 re-arms the rule, so the many ticks within minute 00 lead to
    // one pick only.
    if (DecodeDateTime(now).minute != 0) {
        hourChangeArmed_ = true;
        return std::nullopt;
    }
    if (!hourChangeArmed_)
        return std::nullopt;
    // Disarming comes before Pick and SetVal, so a throw from storing still leaves the rule
    // disarmed.
    hourChangeArmed_ = false;
    std::string path = Pick(clockPath);
    settings_.CurrentSkin().SetVal(path);
    return path;
}

} // namespace lumora
