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
    // Whether the clock's skin has glyphs for both 12-hour markers (without them the 12-hour
    // format shows the 24-hour text).
    virtual bool ClockHasMarkerGlyphs() const = 0;
    // Sets the clock control's BitmapFullPath, which loads the skin. May throw; the options
    // window swallows errors of its preview.
    virtual void SetClockSkinPath(const std::string& path) = 0;
    // The main window's FitToClock.
    virtual void FitToClock() = 0;
    // The main window's ApplySettings.
    virtual void ApplySettings(bool atStart) = 0;
    // Keeps what the clock shows now (its skin path and pictures), replacing what was kept.
    virtual void KeepShownSkin() = 0;
    // Shows what KeepShownSkin kept again as it was, without reading the skin's files (which may
    // be gone), and forgets it; nothing when nothing is kept.
    virtual void RestoreShownSkin() = 0;

    // The stored settings as the window's controls show them. A stored LumoraDirectory that is
    // empty is first looked up from the player's registration (and stored when found).
    virtual TOptionsValues LoadOptions() = 0;
    // Stores the controls' values, each written at once, in the field order of TOptionsValues.
    virtual void StoreOptions(const TOptionsValues& values) = 0;
    // Every folder of the program's own skins (no trailing separators): the user's own first
    // (OwnSkinsDir), then installed ones.
    virtual std::vector<std::string> OwnSkinsDirs() const = 0;
    // The addresses of the download sites and of the about box; none by default.
    virtual LinkAddresses Addresses() const { return {}; }
};

} // namespace lumora
