/*
 * Converts between the stored settings and the options window's values. Reading may first look up
 * and store LumoraDirectory. Writing runs every setter inside one StoreTogether call, so the whole
 * group is one update.
 */
#include "OptionsSettings.h"

#include "SettingsStore.h"

#include <limits>

namespace lumora {

TOptionsValues SettingsToOptionValues(SettingsStore& s) {
    TOptionsValues v;
    v.autoRun = s.AutoRun().Value;
    v.showTrayIcon = s.ShowTrayIcon().Value;
    v.ampmTimeFormat = s.AMPMTimeFormat().Value;
    v.showDate = s.ShowDate().Value;
    v.posDate = s.PosDate().Value;
    v.leftGap = s.LeftGap().Value;
    v.rightGap = s.RightGap().Value;
    v.topGap = s.TopGap().Value;
    v.bottomGap = s.BottomGap().Value;
    // Only an empty directory triggers the look-up, so a stored path is never replaced here.
    if (s.LumoraDirectory().Value.empty()) {
        s.FindPlayerSkinsDir();
    }
    v.lumoraDirectory = s.LumoraDirectory().Value;
    v.fadeIn = s.FadeIn().Value;
    v.currentSkin = s.CurrentSkin().Value;
    // The stored method counts from 1 and the control's index from 0, so a stored 2 becomes index
    // 1.
    v.selectSkinMethodIndex = s.SelectSkinMethod().Value - 1;
    return v;
}

namespace {

void StoreOptionValues(const TOptionsValues& v, SettingsStore& s) {
    s.AutoRun().SetVal(v.autoRun);
    s.ShowTrayIcon().SetVal(v.showTrayIcon);
    s.AMPMTimeFormat().SetVal(v.ampmTimeFormat);
    s.ShowDate().SetVal(v.showDate);
    s.PosDate().SetVal(v.posDate);
    s.LeftGap().SetVal(v.leftGap);
    s.RightGap().SetVal(v.rightGap);
    s.TopGap().SetVal(v.topGap);
    s.BottomGap().SetVal(v.bottomGap);
    s.LumoraDirectory().SetVal(v.lumoraDirectory);
    s.FadeIn().SetVal(v.fadeIn);
    s.CurrentSkin().SetVal(v.currentSkin);
    // The index of an empty selection is -1; the setting's own range does the rest.
    const int index = v.selectSkinMethodIndex;
    // Leaving INT_MAX as it is keeps index + 1 from overflowing. For index 2 the stored value is
    // 3, and for -1 it is 0, which the setting's range then raises.
    s.SelectSkinMethod().SetVal(index == std::numeric_limits<int>::max() ? index : index + 1);
}

} // namespace

void OptionValuesToSettings(const TOptionsValues& v, SettingsStore& s) {
    // Every SetVal runs inside this one call, so the values are written together or not at all.
    s.StoreTogether([&] { StoreOptionValues(v, s); });
}

} // namespace lumora
