#pragma once

#include "RegistryData.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// The largest store file the program reads. Everything the reader builds is proportional to
// its input, so this bounds its memory too.
inline constexpr std::size_t kMaxRegistryTextBytes = 8u << 20;

// A line of the text that could not be read: its number (from 1) and why.
struct RegistryBadLine {
    std::size_t line = 0;
    std::string reason;
};

struct RegistryParseResult {
    RegistryData data;
    std::string error; // set when the text is no settings text at all; `data` is then empty
    std::vector<RegistryBadLine> badLines;
    bool Ok() const { return error.empty(); }
};

// Reads the text of a `.reg` file: a "REGEDIT4" or "Windows Registry Editor Version 5.00"
// first line, then key headers ("[HKEY_CURRENT_USER\Software\Quillbeck]") each followed by its
// values ("Name"="text", "Name"=dword:0000001f, "Name"=hex(2):41,00, @= for the default value).
// Tolerates a UTF-8 byte order mark, a UTF-16LE file with its byte order mark, CRLF line ends,
// blank lines, lines starting with ";", and hex data continued over lines with a trailing "\".
// "[-key]" and "Name"=- remove what was read before. A line it does not understand (the first
// line too, when it is no header) is listed in `badLines` and kept in `data` where it stood,
// and every other line is read; values under an unreadable key header are kept the same way.
// A line with zero bytes or other control characters is one such unreadable line. Fails,
// with the reason in `error` ("binary data", ...), only on a text that is no settings text at
// all: longer than kMaxRegistryTextBytes, or binary (no settings header on its first line and
// more than one byte in sixteen a control character).
RegistryParseResult ParseRegistryText(std::string_view text);

// Writes `data` as the REGEDIT4 text that ParseRegistryText reads back unchanged: the first
// line, the lines kept before all keys, then every key in tree order with its values and its
// kept lines in their places, a blank line after each block. Texts
// with line breaks or zero characters are written as hex(1) or hex(2) bytes so that each
// value stays on its line.
std::string FormatRegistryText(const RegistryData& data);

} // namespace lumora
