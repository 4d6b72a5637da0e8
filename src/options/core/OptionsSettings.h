#pragma once

#include "TOptionsValues.h"

namespace lumora {

class SettingsStore;

// Reads the stored settings as the options window's controls show them. When the stored
// LumoraDirectory is empty, it is first looked up from the player's registration (and stored
// when found). The settings must be loaded; registry errors (ERegistryException) pass through.
TOptionsValues SettingsToOptionValues(SettingsStore& settings);

// Stores the controls' values, each through its setting's SetVal, in one settings transaction
// (one update of the store, all or nothing), in this order: AutoRun, ShowTrayIcon,
// AMPMTimeFormat, ShowDate, PosDate, the four gaps (held to 0..200 by the settings whatever the
// spin edits allow), LumoraDirectory, FadeIn, CurrentSkin, SelectSkinMethod (item index + 1,
// held to 1..3, so no selection stores 1). When the update fails, nothing is stored, the
// settings keep their values and ERegistryException passes through.
void OptionValuesToSettings(const TOptionsValues& values, SettingsStore& settings);

} // namespace lumora
