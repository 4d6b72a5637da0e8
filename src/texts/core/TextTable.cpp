// The program's texts. The Russian column is the program's own wording; the English one says
// the same in English, shorter where the form leaves no more room. A new language is one more
// column here, one more code in Language.h.
#include "Texts.h"

namespace lumora {
namespace {

// Builds one TextRow from the enumerator, its name turned into a string by the # operator, and the
// rest as the texts, one per Language in enumeration order (Russian, then English). For example,
// LUMORA_TEXT(ButtonOK, "OK", "OK") becomes TextRow{TextId::ButtonOK, "ButtonOK", {"OK", "OK"}}.
// So the key that TextKey and FindText see is always spelled exactly like the enumerator. A row
// given fewer texts than languages leaves its last columns as empty views.
#define LUMORA_TEXT(name, ...)                                                                     \
    TextRow {                                                                                      \
        TextId::name, #name, {                                                                     \
            __VA_ARGS__                                                                            \
        }                                                                                          \
    }

// clang-format off
constexpr std::array<TextRow, kTextCount> kTable{{
    //          name                  Russian                                   English
    LUMORA_TEXT(MenuOptions,          "&Параметры...",                          "&Options..."),
    LUMORA_TEXT(MenuTrayIcon,         "&Значок на панели задач",                "&Tray icon"),
    LUMORA_TEXT(MenuShowDate,         "&Отображать дату",                       "Show &date"),
    LUMORA_TEXT(MenuExit,             "&Выход",                                 "E&xit"),

    LUMORA_TEXT(OptionsCaption,       "Lumora clock",                           "Lumora clock"),
    LUMORA_TEXT(OptionsHelpMenu,      "&Справка",                               "&Help"),
    LUMORA_TEXT(OptionsAbout,         "&О программе...",                        "&About..."),
    LUMORA_TEXT(SideSkins,            "Skins",                                  "Skins"),
    LUMORA_TEXT(SideAppearance,       "Внешний вид",                            "Appearance"),
    LUMORA_TEXT(SideSettings,         "Настройка",                              "Settings"),
    LUMORA_TEXT(ChooseSkin,           "Выберите skin из списка :",              "Choose a skin from the list:"),
    LUMORA_TEXT(LegendButton,         "Легенда",                                "Legend"),
    LUMORA_TEXT(DownloadSkins,        "Загрузить Skins",                        "Download skins"),
    // Each site's caption has two blanks after its digit.
    LUMORA_TEXT(DownloadSite1,        "&1  Официальный сайт",                   "&1  Official site"),
    LUMORA_TEXT(DownloadSite2,        "&2  Dazar 3 ivizovidav",                 "&2  Dazar 3 ivizovidav"),
    LUMORA_TEXT(DownloadSite3,        "&3  All for Lumora",                     "&3  All for Lumora"),
    LUMORA_TEXT(DownloadSite4,        "&4  Lumora Skins",                       "&4  Lumora Skins"),
    LUMORA_TEXT(DownloadSite5,        "&5  Vedav Azevu",                        "&5  Vedav Azevu"),
    LUMORA_TEXT(SettingsHeading,      "Настройка",                              "Settings"),
    // The Linux build starts with the session; the Windows build with Windows.
    LUMORA_TEXT(AutostartAtLogin,     "Запуск при входе в систему",             "Start at login"),
    LUMORA_TEXT(AutostartWithWindows, "Запуск при старте Windows",              "Start with Windows"),
    LUMORA_TEXT(ShowTrayIcon,         "Значок в панели задач",                  "Tray icon"),
    LUMORA_TEXT(AmPmFormat,           "AM/PM формат времени",                   "AM/PM time format"),
    LUMORA_TEXT(PlayerSkinsDirectory, "Каталог с Lumora skins:",                "Folder with Lumora skins:"),
    LUMORA_TEXT(AppearanceHeading,    "Внешний вид",                            "Appearance"),
    LUMORA_TEXT(MarginsFrame,         " Поля ",                                 " Margins "),
    // One label over the four margin boxes: the blanks put each word over its box.
    LUMORA_TEXT(MarginLabels,
                "Слева:             Справа:              Сверху:              Снизу:",
                "Left:                  Right:                  Top:                     Bottom:"),
    LUMORA_TEXT(DateFrame,            " Дата ",                                 " Date "),
    LUMORA_TEXT(ShowDate,             "Отображать дату",                        "Show date"),
    LUMORA_TEXT(DateLeft,             "Слева",                                  "Left"),
    LUMORA_TEXT(DateBelow,            "Снизу (только для Lumora)",              "Below (Lumora skins only)"),
    LUMORA_TEXT(SkinChoiceFrame,      " Выбор skin ",                           " Skin choice "),
    LUMORA_TEXT(SkinMethodAlways,     "Всегда использовать выбранный skin",     "Always use the chosen skin"),
    LUMORA_TEXT(SkinMethodHourly,     "Менять skin на случайный каждый час",    "A random skin every hour"),
    LUMORA_TEXT(SkinMethodAtStart,    "Менять skin на случайный при запуске",   "A random skin at every start"),
    LUMORA_TEXT(FadeIn,               "Fade In",                                "Fade in"),
    LUMORA_TEXT(ButtonOK,             "OK",                                     "OK"),
    LUMORA_TEXT(ButtonCancel,         "Отменить",                               "Cancel"),
    LUMORA_TEXT(ButtonApply,          "Применить",                              "Apply"),
    LUMORA_TEXT(FolderPickerTitle,    "Укажите каталог с Lumora skins :",       "Select the folder with Lumora skins"),

    LUMORA_TEXT(LegendCaption,        "Обозначения",                            "Legend"),
    LUMORA_TEXT(LegendPlayerSkin,     "Lumora Skin. Взят из каталога, указаного в разделе \"Настройка\"",
                                      "Lumora skin, from the folder set on the \"Settings\" page"),
    LUMORA_TEXT(LegendDigitDirectory, "Каталог с  цифрами",                     "Folder of digits"),
    LUMORA_TEXT(LegendDigitPicture,   "Рисунок с цифрами",                      "Picture of digits"),
    LUMORA_TEXT(LegendHide,           "Убрать легенду",                         "Hide the legend"),

    LUMORA_TEXT(AboutCaption,         "О программе",                            "About"),
    LUMORA_TEXT(AboutProgramName,     "LUMORA CLOCK",                           "LUMORA CLOCK"),
    // %1 the version, %2 the system the program was built for.
    LUMORA_TEXT(AboutVersion,         "Version %1 for %2",                      "Version %1 for %2"),
    LUMORA_TEXT(AboutDisclaimer,
                "Программа распространяется бесплатно, «как есть», без каких-либо гарантий со стороны автора.",
                "The program is free of charge and comes as is, without any warranty from its author."),
    LUMORA_TEXT(AboutCopyright,       "Copyright © Quillbeck. Лицензия GPL-3.0-or-later",
                                      "Copyright © Quillbeck. Licence GPL-3.0-or-later"),
    LUMORA_TEXT(AboutMailPrompt,      "Пожелания и замечания будут с благодарностью приняты по e-mail:",
                                      "Wishes and remarks are gratefully received by e-mail:"),
    LUMORA_TEXT(AboutMailHint,        "Send e-mail to author",                  "Send e-mail to the author"),
    LUMORA_TEXT(AboutDownloadPrompt,  "Последние версии доступны для скачивания здесь :",
                                      "The latest versions can be downloaded here:"),
    LUMORA_TEXT(AboutWebHint,         "Click and download the latest version of software",
                                      "Click to download the latest version"),
    LUMORA_TEXT(AboutThanks,
                "Благодарности\n\n"
                "Всем, кто помогал советами, находил ошибки и присылал свои skins.\n\n"
                "Авторам бесплатных компонентов, использованных в программе:\n"
                "  - библиотеки компонентов;\n"
                "  - монитора каталогов TDirMon;\n"
                "  - диалога выбора каталога TFolderBrowse.",
                "Thanks\n\n"
                "To everyone who gave advice, found bugs and sent in their skins.\n\n"
                "To the authors of the free components used in the program:\n"
                "  - the component library;\n"
                "  - the directory monitor TDirMon;\n"
                "  - the folder picker TFolderBrowse."),
    LUMORA_TEXT(AboutThanksButton,    "Благодарности...",                       "Thanks..."),

    LUMORA_TEXT(WeekdaySunday,        "воскресенье",                            "Sunday"),
    LUMORA_TEXT(WeekdayMonday,        "понедельник",                            "Monday"),
    LUMORA_TEXT(WeekdayTuesday,       "вторник",                                "Tuesday"),
    LUMORA_TEXT(WeekdayWednesday,     "среда",                                  "Wednesday"),
    LUMORA_TEXT(WeekdayThursday,      "четверг",                                "Thursday"),
    LUMORA_TEXT(WeekdayFriday,        "пятница",                                "Friday"),
    LUMORA_TEXT(WeekdaySaturday,      "суббота",                                "Saturday"),
    // The month as the long date names it: the genitive in Russian.
    LUMORA_TEXT(MonthJanuary,         "января",                                 "January"),
    LUMORA_TEXT(MonthFebruary,        "февраля",                                "February"),
    LUMORA_TEXT(MonthMarch,           "марта",                                  "March"),
    LUMORA_TEXT(MonthApril,           "апреля",                                 "April"),
    LUMORA_TEXT(MonthMay,             "мая",                                    "May"),
    LUMORA_TEXT(MonthJune,            "июня",                                   "June"),
    LUMORA_TEXT(MonthJuly,            "июля",                                   "July"),
    LUMORA_TEXT(MonthAugust,          "августа",                                "August"),
    LUMORA_TEXT(MonthSeptember,       "сентября",                               "September"),
    LUMORA_TEXT(MonthOctober,         "октября",                                "October"),
    LUMORA_TEXT(MonthNovember,        "ноября",                                 "November"),
    LUMORA_TEXT(MonthDecember,        "декабря",                                "December"),
    // %1 the weekday, %2 the day of the month, %3 the month, %4 the year.
    LUMORA_TEXT(LongDatePattern,      "%1, %2 %3 %4 года",                      "%1, %2 %3 %4"),

    LUMORA_TEXT(UnknownException,     "Неизвестная ошибка",                     "Unknown error"),
    // %1 the line, %2 the file, %3 why it could not be read.
    LUMORA_TEXT(SettingsLinesUnread,
                "Строку %1 файла настроек %2 прочитать не удалось (%3). Остальные настройки "
                "прочитаны; непрочитанные строки сохранены как есть.",
                "Line %1 of the settings file %2 could not be read (%3). The other settings were "
                "read; the unread lines are kept as they stand."),
    // %1 the file, %2 why it could not be read, %3 where it was moved.
    LUMORA_TEXT(SettingsMovedAside,
                "Файл настроек %1 прочитать не удалось (%2). Он переименован в %3, действуют "
                "настройки по умолчанию.",
                "The settings file %1 could not be read (%2). It was moved to %3 and the defaults "
                "are used."),
}};
// clang-format on

#undef LUMORA_TEXT

// Text finds a row by its TextId value, so each row's id must equal its position in the array.
// With the table in order, row 0 holds MenuOptions (0) and row 3 holds MenuExit (3). A row
// inserted or dropped out of place shifts every later row.
constexpr bool RowsFollowTheIds() {
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        // The first mismatch is enough to fail the whole check.
        if (static_cast<std::size_t>(kTable[i].id) != i)
            return false;
    }
    return true;
}
// Evaluated at compile time, so a table out of TextId order stops the build instead of showing the
// wrong text at run time.
static_assert(RowsFollowTheIds(), "the table's rows must stand in the order of TextId");

} // namespace

// Hands out the whole table as a span over static constexpr storage. The span and every
// string_view in it stay valid for the life of the program. Text, TextKey and FindText reach the
// rows only through here.
std::span<const TextRow> TextTable() {
    return kTable;
}

} // namespace lumora
