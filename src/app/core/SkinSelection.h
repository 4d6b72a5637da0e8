#pragma once

#include "DateTime.h"
#include "SkinCatalogue.h"

#include <functional>
#include <optional>
#include <string>

namespace lumora {

class SettingsStore;

// The automatic choice of skin: a random skin at every start (smStartupRandom) or at the first
// tick of every hour (smHourlyRandom). Each pick scans the player's skins directory
// (the stored LumoraDirectory) and the program's own skins directory afresh, and is stored at
// once as CurrentSkin.
class SkinSelection {
public:
    // The generator for one pick, made from the moment of the pick.
    using RandomFactory = std::function<RandomIndex(DateTime now)>;

    // `settings` must be loaded while the operations run; `clock` gives the moment that seeds
    // each pick. `random` defaults to FreshRandom.
    SkinSelection(SettingsStore& settings, const TimeSource& clock, RandomFactory random = {});

    // When the method is smStartupRandom: CurrentSkin := a random pick differing from the stored
    // CurrentSkin. Otherwise nothing. Throws ERegistryException when storing fails.
    void StartupSkinPick();

    // The hourly rule, for the caller to run at every tick while the method is smHourlyRandom:
    // outside minute 00 it arms itself and gives nothing; at the first tick of minute 00 after
    // being armed it disarms, picks a skin differing from `clockPath`, stores it as CurrentSkin and
    // returns it (possibly "": the built-in digits). Throws ERegistryException when storing
    // fails (the rule is disarmed all the same).
    std::optional<std::string> HourlySkinCheck(DateTime now, const std::string& clockPath);

    // Arms the hourly rule; done once the main window is created.
    void ArmHourlyChange() { hourChangeArmed_ = true; }
    bool HourChangeArmed() const { return hourChangeArmed_; }

private:
    std::string Pick(const std::string& current);

    SettingsStore& settings_;
    const TimeSource& clock_;
    RandomFactory random_;
    bool hourChangeArmed_ = false;
};

} // namespace lumora
