/*
 * Keeps the chosen language and looks texts up by row (the TextId value) and column (the Language
 * value). FindText searches the rows by name, and FormatText fills numbered placeholders.
 */
#include "Texts.h"

#include <atomic>

namespace lumora {
namespace {

// Written once at start, before any window exists; atomic so that a reader on another thread
// never sees a torn value.
std::atomic<Language> chosenLanguage{Language::ru};

} // namespace

void SetTextLanguage(Language language) {
    // Relaxed order is enough because only this one value is shared; no other data is published
    // with it.
    chosenLanguage.store(language, std::memory_order_relaxed);
}

Language TextLanguage() {
    return chosenLanguage.load(std::memory_order_relaxed);
}

std::string_view Text(TextId id, Language language) {
    const auto row = static_cast<std::size_t>(id);
    const auto column = static_cast<std::size_t>(language);
    const std::span<const TextRow> table = TextTable();
    // An id such as TextId::Count, or a language past the last column, gives an empty view.
    if (row >= table.size() || column >= kLanguageCount)
        return {};
    return table[row].text[column];
}

std::string_view Text(TextId id) {
    return Text(id, TextLanguage());
}

std::string_view TextKey(TextId id) {
    const auto row = static_cast<std::size_t>(id);
    const std::span<const TextRow> table = TextTable();
    return row < table.size() ? table[row].key : std::string_view();
}

std::optional<TextId> FindText(std::string_view key) {
    // A linear scan with an exact, case-sensitive comparison. "menuexit" finds nothing.
    for (const TextRow& row : TextTable()) {
        if (row.key == key)
            return row.id;
    }
    return std::nullopt;
}

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Only one digit from 1 to 9 counts. "%2 of %1" with {"a", "b"} gives "b of a", "%10"
        // gives the first argument followed by "0", and "%0", "%%" and "%3" with two arguments are
        // copied as they are.
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < args.size()) {
                out += *(args.begin() + n);
                // Skips the digit just consumed.
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace lumora
