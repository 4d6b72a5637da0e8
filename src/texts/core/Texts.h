#pragma once

#include "Language.h"
#include "TextId.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lumora {

// One row of the text table: the text's name and its text in every language (UTF-8).
struct TextRow {
    TextId id;
    std::string_view key;
    std::array<std::string_view, kLanguageCount> text;
};

// Every row, in the order of TextId. Never fails.
std::span<const TextRow> TextTable();

// The language the program shows its texts in, chosen once at start (Russian until then).
void SetTextLanguage(Language language);
Language TextLanguage();

// The text named `id` in `language`, or in the language chosen at start; an empty view for an
// id outside the table. The view points into static storage. Never fails.
std::string_view Text(TextId id, Language language);
std::string_view Text(TextId id);

// The name of `id` ("MenuExit"); empty outside the table.
std::string_view TextKey(TextId id);

// The id named `key`; nothing for an unknown name.
std::optional<TextId> FindText(std::string_view key);

// `pattern` with "%1" to "%9" replaced by the given arguments (a number without an argument,
// and "%%", stand as they are). Never fails.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args);

} // namespace lumora
