#pragma once

#include "RegistryData.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace lumora {

// The largest store file the program reads. Everything the reader builds is proportional to
// its input, so this bounds its memory too.
inline constexpr std::size_t kMaxRegistryTextBytes = 8u << 20;

struct RegistryParseResult {
    RegistryData data;
    std::string error;
    bool Ok() const { return error.empty(); }
};

// Reads the text of a `.reg` file: a "REGEDIT4" or "Windows Registry Editor Version 5.00"
// first line, then key headers ("[HKEY_CURRENT_USER\Software\Quillbeck]") each followed by its
// values ("Name"="text", "Name"=dword:0000001f, "Name"=hex(2):41,00, @= for the default value).
// Tolerates a UTF-8 byte order mark, a UTF-16LE file with its byte order mark, CRLF line ends,
// blank lines, lines starting with ";", and hex data continued over lines with a trailing "\".
// "[-key]" and "Name"=- remove what was read before. Fails, with the line number and reason in
// `error`, on a missing first line, a line it does not understand, a value outside a key, or a
// text longer than kMaxRegistryTextBytes; `data` is then empty.
RegistryParseResult ParseRegistryText(std::string_view text);

// Writes `data` as the REGEDIT4 text that ParseRegistryText reads back unchanged: the first
// line, then every key in tree order with its values, a blank line after each block. Texts
// with line breaks or zero characters are written as hex(1) or hex(2) bytes so that each
// value stays on its line.
std::string FormatRegistryText(const RegistryData& data);

} // namespace lumora
