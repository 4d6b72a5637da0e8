#pragma once

#include <string>

namespace lumora {

// What the options window's controls hold, one field per stored setting, in the order the
// window stores them.
struct TOptionsValues {
    bool autoRun = true;           // LoadAtStartup
    bool showTrayIcon = true;      // ShowTrayIcon
    bool ampmTimeFormat = false;   // PMAMFormat
    bool showDate = false;         // ShowDate
    bool posDate = true;           // LeftDate checked (else BottomDate)
    int leftGap = 3;               // uiLeftGap
    int rightGap = 3;              // uiRightGap
    int topGap = 3;                // uiTopGap
    int bottomGap = 3;             // uiBottomGap
    std::string lumoraDirectory;   // LumoraDirectory edit box
    bool fadeIn = false;           // uiFadeIn (hidden)
    std::string currentSkin;       // the clock's skin path when storing
    int selectSkinMethodIndex = 0; // SelectSkinMethod item index, -1 for none

    bool operator==(const TOptionsValues&) const = default;
};

} // namespace lumora
