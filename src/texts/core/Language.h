#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace lumora {

// The languages the program's texts are written in. Each is one column of the text table;
// Russian is the program's own language and the one used when the user has chosen none.
enum class Language : std::uint8_t { ru, en };

inline constexpr std::size_t kLanguageCount = 2;

// The ISO 639-1 code of each language, in the order of the enumeration.
inline constexpr std::array<std::string_view, kLanguageCount> kLanguageCodes = {"ru", "en"};

// The language whose code is `code` ("ru", "en"), compared without regard to ASCII case;
// nothing for a code the program has no texts in.
std::optional<Language> LanguageForCode(std::string_view code);

// The code of `language` ("ru", "en").
std::string_view LanguageCode(Language language);

} // namespace lumora
