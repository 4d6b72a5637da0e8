#pragma once

#include <cstddef>
#include <cstdint>

namespace lumora {

// The name of every text a user can see. The table in TextTable.cpp holds one row per name,
// in this order, with the text in each language.
enum class TextId : std::uint16_t {
    // The clock's popup menu (and the tray icon's).
    MenuOptions,
    MenuTrayIcon,
    MenuShowDate,
    MenuExit,

    // The options window.
    OptionsCaption,
    OptionsHelpMenu,
    OptionsAbout,
    SideSkins,
    SideAppearance,
    SideSettings,
    ChooseSkin,
    LegendButton,
    DownloadSkins,
    DownloadSite1,
    DownloadSite2,
    DownloadSite3,
    DownloadSite4,
    DownloadSite5,
    SettingsHeading,
    AutostartAtLogin,
    AutostartWithWindows,
    ShowTrayIcon,
    AmPmFormat,
    PlayerSkinsDirectory,
    AppearanceHeading,
    MarginsFrame,
    MarginLabels,
    DateFrame,
    ShowDate,
    DateLeft,
    DateBelow,
    SkinChoiceFrame,
    SkinMethodAlways,
    SkinMethodHourly,
    SkinMethodAtStart,
    FadeIn,
    ButtonOK,
    ButtonCancel,
    ButtonApply,
    FolderPickerTitle,

    // The legend window.
    LegendCaption,
    LegendPlayerSkin,
    LegendDigitDirectory,
    LegendDigitPicture,
    LegendHide,

    // The about box.
    AboutCaption,
    AboutProgramName,
    AboutVersion,
    AboutDisclaimer,
    AboutCopyright,
    AboutMailPrompt,
    AboutMailHint,
    AboutDownloadPrompt,
    AboutWebHint,
    AboutThanks,
    AboutThanksButton,

    // The long date of the tooltips: weekdays from Sunday, months in the form the date uses.
    WeekdaySunday,
    WeekdayMonday,
    WeekdayTuesday,
    WeekdayWednesday,
    WeekdayThursday,
    WeekdayFriday,
    WeekdaySaturday,
    MonthJanuary,
    MonthFebruary,
    MonthMarch,
    MonthApril,
    MonthMay,
    MonthJune,
    MonthJuly,
    MonthAugust,
    MonthSeptember,
    MonthOctober,
    MonthNovember,
    MonthDecember,
    LongDatePattern,

    // Message boxes.
    UnknownException,
    RegistryCreateKeyFailed,
    RegistrySetDataFailed,
    RegistryInvalidDataType,
    SettingsLineUnread,
    SettingsLinesUnread,
    SettingsMoreLines,
    SettingsMovedAside,
    SettingsCannotMoveAside,
    SettingsUnreadable,
    SettingsReadOnly,

    // The options window's hints.
    NoMarkerGlyphsHint,

    Count
};

inline constexpr std::size_t kTextCount = static_cast<std::size_t>(TextId::Count);

} // namespace lumora
