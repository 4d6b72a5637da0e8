#pragma once

#include "LinkAddresses.h"
#include "TOptionsValues.h"

#include <string>
#include <vector>

namespace lumora {

// What the options window needs of the rest of the program: the main window's clock and its
// fitting and applying of the settings, and the stored settings themselves.
class TOptionsHost {
public:
    virtual ~TOptionsHost() = default;

    // The clock control's current BitmapFullPath.
    virtual std::string ClockSkinPath() const = 0;
    // Sets the clock control's BitmapFullPath, which loads the skin. May throw; the options
    // window swallows errors of its preview.
    virtual void SetClockSkinPath(const std::string& path) = 0;
    // The main window's FitToClock.
    virtual void FitToClock() = 0;
    // The main window's ApplySettings.
    virtual void ApplySettings(bool atStart) = 0;

    // The stored settings as the window's controls show them. A stored LumoraDirectory that is
    // empty is first looked up from the player's registration (and stored when found).
    virtual TOptionsValues LoadOptions() = 0;
    // Stores the controls' values, each written at once, in the field order of TOptionsValues.
    virtual void StoreOptions(const TOptionsValues& values) = 0;
    // The program's own skins directory (no trailing separator).
    virtual std::string OwnSkinsDir() const = 0;
    // Every folder of the program's own skins, OwnSkinsDir first, then installed ones.
    virtual std::vector<std::string> OwnSkinsDirs() const { return {OwnSkinsDir()}; }
    // The addresses of the download sites and of the about box; none by default.
    virtual LinkAddresses Addresses() const { return {}; }
};

} // namespace lumora
