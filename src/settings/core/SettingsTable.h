#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace lumora {

// The registry key that holds the settings, below HKEY_CURRENT_USER, and its sections.
inline constexpr std::string_view kSettingsKey = "Software\\Quillbeck";
inline constexpr std::string_view kOptionsSection = "Options";
inline constexpr std::string_view kCommonSection = "Common";

// The values of section Common, which the main window keeps for itself: its position, and the
// skins order that is read at show and written back unchanged.
inline constexpr std::string_view kLeftValue = "Left";
inline constexpr std::string_view kTopValue = "Top";
inline constexpr std::string_view kSkinsOrderValue = "SkinsOrder";
inline constexpr std::string_view kSkinsOrderDefault = "AJ53LF9S";

// The main window's placement: section TMainForm and its values.
inline constexpr std::string_view kPlacementSection = "TMainForm";
inline constexpr std::string_view kPlacementFlagsValue = "Flags";
inline constexpr std::string_view kPlacementShowCmdValue = "ShowCmd";
inline constexpr std::string_view kPlacementMinMaxPosValue = "MinMaxPos";
inline constexpr std::string_view kPlacementNormPosValue = "NormPos";
inline constexpr std::string_view kPlacementVisibleValue = "Visible";

// Which setting class holds a setting.
enum class TSettingClass { scBool, scInt, scStr };

// One row of the settings table: the registry value name, the class, the default and, for
// integers, the range.
struct SettingDef {
    std::string_view name;
    TSettingClass cls;
    std::int32_t defaultNumber = 0; // integers, and Booleans as 0 or 1
    std::string_view defaultText;   // strings
    std::int32_t min = 0;
    std::int32_t max = 0;
};

// The slots of the settings table, in table order.
enum TSettingSlot : int {
    ssAutoRun,
    ssShowTrayIcon,
    ssAMPMTimeFormat,
    ssShowDate,
    ssPosDate,
    ssLeftGap,
    ssRightGap,
    ssTopGap,
    ssBottomGap,
    ssLumoraDirectory,
    ssFadeIn,
    ssCurrentSkin,
    ssSelectSkinMethod,
};

// How the clock's skin is chosen: the stored numbers of setting SelectSkinMethod, which are
// also the options window's list entries in order (entry index + 1).
enum class TSelectSkinMethod {
    smChosenSkin = 1,    // always the skin the user chose
    smHourlyRandom = 2,  // a random skin at the first tick of every hour
    smStartupRandom = 3, // a random skin at every start
};

// The settings table holds 20 slots; the ones after the last setting stay empty.
inline constexpr int kSettingSlots = 20;

// Every user setting, all in section "Options", with the only copy of its name and default.
// SelectSkinMethod holds a TSelectSkinMethod.
inline constexpr std::array<SettingDef, 13> kSettingTable = {{
    // name, class, default number, default text, min, max
    {"AutoRun", TSettingClass::scBool, 1, "", 0, 0},
    {"ShowTrayIcon", TSettingClass::scBool, 1, "", 0, 0},
    {"AMPMTimeFormat", TSettingClass::scBool, 0, "", 0, 0},
    {"ShowDate", TSettingClass::scBool, 0, "", 0, 0},
    {"PosDate", TSettingClass::scBool, 1, "", 0, 0},
    {"LeftGap", TSettingClass::scInt, 3, "", 0, 200},
    {"RightGap", TSettingClass::scInt, 3, "", 0, 200},
    {"TopGap", TSettingClass::scInt, 3, "", 0, 200},
    {"BottomGap", TSettingClass::scInt, 3, "", 0, 200},
    {"LumoraDirectory", TSettingClass::scStr, 0, "", 0, 0},
    {"FadeIn", TSettingClass::scBool, 0, "", 0, 0},
    {"CurrentSkin", TSettingClass::scStr, 0, "", 0, 0},
    {"SelectSkinMethod", TSettingClass::scInt, 1, "", 1, 3},
}};

// The row of the settings table for `slot`.
constexpr const SettingDef& SettingOf(TSettingSlot slot) {
    return kSettingTable[static_cast<std::size_t>(slot)];
}

} // namespace lumora
