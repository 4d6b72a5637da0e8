/*
 * Turns a StoreNotice into text. The message box gets one text per kind, taken from the program's
 * texts in the chosen language, with the file path and, for unread lines, the list of line
 * numbers. The log line is the same text in English, with the reason added.
 */
#include "StoreNoticeText.h"

#include "Texts.h"

namespace lumora {
namespace {

// "3, 7, 12", or "3, 7, 12 and 4 more" when the notice kept only the first few.
std::string LineList(const StoreNotice& notice, Language language) {
    // For lines {3, 7, 12} and lineCount 6, the list is first "3, 7, 12". SettingsMoreLines then
    // adds "3", the count of lines that were not kept.
    std::string list;
    for (const std::size_t line : notice.lines) {
        if (!list.empty())
            list += ", ";
        list += std::to_string(line);
    }
    if (notice.lineCount > notice.lines.size()) {
        const std::string more = std::to_string(notice.lineCount - notice.lines.size());
        list = FormatText(Text(TextId::SettingsMoreLines, language), {list, more});
    }
    return list;
}

} // namespace

std::string StoreNoticeText(const StoreNotice& notice, Language language) {
    const auto text = [&](TextId id, std::initializer_list<std::string_view> args) {
        return FormatText(Text(id, language), args);
    };
    switch (notice.kind) {
    case StoreNotice::Kind::LinesUnread:
        // A lineCount of 1 or less picks the singular text.
        return text(notice.lineCount > 1 ? TextId::SettingsLinesUnread : TextId::SettingsLineUnread,
                    {notice.path, LineList(notice, language)});
    case StoreNotice::Kind::MovedAside:
        return text(TextId::SettingsMovedAside, {notice.path, notice.movedTo});
    case StoreNotice::Kind::CannotMoveAside:
        return text(TextId::SettingsCannotMoveAside, {notice.path});
    case StoreNotice::Kind::Unreadable:
        return text(TextId::SettingsUnreadable, {notice.path});
    case StoreNotice::Kind::ReadOnly:
        return text(TextId::SettingsReadOnly, {notice.path});
    }
    // Reached only for a kind value outside the enumerators; such a value gets the unreadable
    // text.
    return text(TextId::SettingsUnreadable, {notice.path});
}

std::string StoreNoticeLogLine(const StoreNotice& notice) {
    // The log line is always English; the reason goes in parentheses only when it is non-empty.
    std::string line = StoreNoticeText(notice, Language::en);
    if (!notice.reason.empty())
        line += " (" + notice.reason + ")";
    return line;
}

} // namespace lumora
