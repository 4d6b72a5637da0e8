#include "RegistryText.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace lumora {
namespace {

constexpr std::string_view kHeader4 = "REGEDIT4";
constexpr std::string_view kHeader5 = "Windows Registry Editor Version 5.00";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Zero bytes and control characters other than tabs, line and page breaks and the old
// end-of-file mark never occur in a settings text.
bool IsStrayControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v' && u != 0x1a;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// UTF-16LE bytes (an even count) as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    auto unit = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]) |
                                          (static_cast<unsigned char>(bytes[i + 1]) << 8));
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint32_t cp = unit(i);
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < bytes.size()) {
            const std::uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            } else {
                cp = 0xFFFD;
            }
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

// Lines continue hex data while the joined text ends in a backslash (one is taken off per
// line joined). How many more lines `text` (lines joined by '\n') would take in.
std::size_t PendingContinuations(std::string_view text) {
    std::string joined;
    bool first = true;
    for (std::string_view rest = text;; first = false) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        line = TrimBlanks(line);
        if (first || (!joined.empty() && joined.back() == '\\')) {
            if (!first)
                joined.pop_back();
            joined += line;
        }
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    std::size_t count = 0;
    while (count < joined.size() && joined[joined.size() - 1 - count] == '\\')
        ++count;
    return count;
}

class Parser {
public:
    Parser(std::string_view text, bool unicodeFile) : text_(text), unicode_(unicodeFile) {}

    RegistryParseResult Run();

private:
    bool NextLine(std::string_view& line);
    // The next line when it continues the line before: none at the end or at a blank line,
    // which is left unread.
    bool NextContinuation(std::string_view& line);
    bool Fail(std::string reason);
    void KeepBadLine(std::size_t start, std::size_t lineNo);
    bool ParseKeyHeader(std::string_view line);
    bool ParseValueLine(std::string_view line);
    std::optional<std::string> ParseQuoted(std::string_view& s);
    bool ParseHexData(std::string_view data, std::uint32_t type, RegistryValue& value);

    std::string_view text_;
    bool unicode_;
    std::size_t pos_ = 0;
    std::size_t lineNo_ = 0;
    std::optional<std::string> key_; // the key that values go to; none after "[-key]"
    bool inKey_ = false;
    bool underBadHeader_ = false; // values here belong to a key that could not be read
    // Where an unreadable line is kept: the last key read and the last value read in it.
    std::optional<std::string> keepKey_;
    std::optional<std::string> keepAfterValue_;
    bool keepAtEnd_ = false;
    RegistryData data_;
    std::vector<RegistryBadLine> badLines_;
    std::string error_;
};

bool Parser::NextLine(std::string_view& line) {
    if (pos_ >= text_.size())
        return false;
    std::size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos)
        end = text_.size();
    line = text_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    pos_ = end + 1;
    ++lineNo_;
    return true;
}

bool Parser::NextContinuation(std::string_view& line) {
    const std::size_t pos = pos_;
    const std::size_t lineNo = lineNo_;
    if (!NextLine(line))
        return false;
    if (!TrimBlanks(line).empty())
        return true;
    // A blank line ends data that asks for more (the writer puts one after such a kept line):
    // it stays a line of its own.
    pos_ = pos;
    lineNo_ = lineNo;
    return false;
}

bool Parser::Fail(std::string reason) {
    error_ = std::move(reason);
    return false;
}

void Parser::KeepBadLine(std::size_t start, std::size_t lineNo) {
    badLines_.push_back({lineNo, std::move(error_)});
    error_.clear();
    // The lines read since `start`, without the last line break.
    const auto consumed = [&] {
        std::string_view text = text_.substr(start, std::min(pos_, text_.size()) - start);
        if (!text.empty() && text.back() == '\n')
            text.remove_suffix(1);
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        return text;
    };
    // A bad line keeps the lines it would continue over, wherever the reading stopped, so that
    // it is the same group of lines when read again in another place.
    std::string_view more;
    while (PendingContinuations(consumed()) > 0 && NextContinuation(more)) {
    }
    const std::string_view text = consumed();
    RegistryData::KeptLine kept;
    kept.text = std::string(text);
    if (keepAtEnd_)
        kept.place = RegistryData::KeptLine::Place::KeyEnd;
    else if (keepAfterValue_) {
        kept.place = RegistryData::KeptLine::Place::AfterValue;
        kept.afterValue = *keepAfterValue_;
    }
    data_.KeepLine(keepKey_, std::move(kept));
}

RegistryParseResult Parser::Run() {
    std::string_view line;
    if (NextLine(line) && TrimBlanks(line) != kHeader4 && TrimBlanks(line) != kHeader5) {
        // Said, and then the first line is read like any other: writing the file back adds
        // the header, and what was read stays what it was.
        badLines_.push_back({1, "no REGEDIT4 line"});
        pos_ = 0;
        lineNo_ = 0;
    }
    for (std::size_t start = pos_; NextLine(line); start = pos_) {
        const std::size_t lineNo = lineNo_;
        line = TrimBlanks(line);
        if (line.empty() || line.front() == ';')
            continue;
        // A stray control byte (a zero in a name, a \x01 in a value) makes its line unreadable,
        // and only that line.
        const bool stray = std::any_of(line.begin(), line.end(), IsStrayControl);
        const bool ok = stray                                          ? Fail("control characters")
                        : line.front() == '['                          ? ParseKeyHeader(line)
                        : (line.front() == '"' || line.front() == '@') ? ParseValueLine(line)
                                                                       : Fail("unexpected text");
        if (!ok) {
            if (line.front() == '[') {
                // What follows belongs to a key that cannot be named: kept after the last key.
                key_.reset();
                inKey_ = true;
                underBadHeader_ = true;
                keepAtEnd_ = true;
            }
            KeepBadLine(start, lineNo);
        }
    }
    return {std::move(data_), {}, std::move(badLines_)};
}

bool Parser::ParseKeyHeader(std::string_view line) {
    if (line.back() != ']')
        return Fail("key header without ']'");
    std::string_view path = line.substr(1, line.size() - 2);
    const bool remove = !path.empty() && path.front() == '-';
    if (remove)
        path.remove_prefix(1);
    auto normal = RegistryData::NormalizeKeyPath(path);
    if (!normal)
        return Fail("empty key name");
    if (normal->front() == '-')
        return Fail("key name starting with '-'");
    inKey_ = true;
    underBadHeader_ = false;
    keepAtEnd_ = false;
    keepAfterValue_.reset();
    if (remove) {
        data_.DeleteKey(*normal);
        key_.reset();
    } else {
        data_.CreateKey(*normal);
        key_ = std::move(*normal);
    }
    keepKey_ = key_;
    return true;
}

std::optional<std::string> Parser::ParseQuoted(std::string_view& s) {
    // s starts at the opening quote; on success it is left after the closing one.
    std::string out;
    for (std::size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            s.remove_prefix(i + 1);
            return out;
        }
        if (c == '\\' && i + 1 < s.size()) {
            // "\\" and "\"" are the escapes; any other backslash stands for itself.
            const char next = s[i + 1];
            if (next == '\\' || next == '"') {
                c = next;
                ++i;
            }
        }
        out += c;
    }
    return std::nullopt;
}

bool Parser::ParseValueLine(std::string_view line) {
    if (!inKey_)
        return Fail("value outside a key");
    if (underBadHeader_)
        return Fail("value under an unreadable key header");
    std::string name;
    if (line.front() == '@') {
        line.remove_prefix(1);
    } else {
        auto quoted = ParseQuoted(line);
        if (!quoted)
            return Fail("value name without closing quote");
        name = std::move(*quoted);
    }
    line = TrimBlanks(line);
    if (line.empty() || line.front() != '=')
        return Fail("value without '='");
    line = TrimBlanks(line.substr(1));

    RegistryValue value;
    if (line == "-") {
        if (key_)
            data_.DeleteValue(*key_, name);
        return true;
    }
    if (!line.empty() && line.front() == '"') {
        auto text = ParseQuoted(line);
        if (!text || !TrimBlanks(line).empty())
            return Fail("malformed text value");
        value = RegistryValue::Text(std::move(*text));
    } else if (line.starts_with("dword:")) {
        std::string_view digits = line.substr(6);
        if (digits.empty() || digits.size() > 8)
            return Fail("malformed dword value");
        std::uint32_t n = 0;
        for (char c : digits) {
            const int d = HexDigit(c);
            if (d < 0)
                return Fail("malformed dword value");
            n = (n << 4) | static_cast<std::uint32_t>(d);
        }
        value = RegistryValue::Dword(n);
    } else if (line.starts_with("hex")) {
        std::uint32_t type = kRegBinary;
        line.remove_prefix(3);
        if (!line.empty() && line.front() == '(') {
            const std::size_t close = line.find(')');
            if (close == std::string_view::npos || close < 2 || close > 3)
                return Fail("malformed hex type");
            type = 0;
            for (char c : line.substr(1, close - 1)) {
                const int d = HexDigit(c);
                if (d < 0)
                    return Fail("malformed hex type");
                type = type * 16 + static_cast<std::uint32_t>(d);
            }
            line.remove_prefix(close + 1);
        }
        if (line.empty() || line.front() != ':')
            return Fail("malformed hex value");
        // Hex data may continue over the following lines, each ending in a backslash.
        std::string joined(line.substr(1));
        while (!joined.empty() && joined.back() == '\\') {
            joined.pop_back();
            std::string_view more;
            if (!NextContinuation(more))
                return Fail("hex data continued past the end or into a blank line");
            joined += TrimBlanks(more);
        }
        if (!ParseHexData(joined, type, value))
            return false;
    } else {
        return Fail("unknown value type");
    }
    if (key_) {
        keepAfterValue_ = name;
        data_.SetValue(*key_, name, std::move(value));
    }
    return true;
}

bool Parser::ParseHexData(std::string_view data, std::uint32_t type, RegistryValue& value) {
    std::string bytes;
    data = TrimBlanks(data);
    while (!data.empty()) {
        const std::size_t comma = data.find(',');
        const std::string_view item = TrimBlanks(data.substr(0, comma));
        if (item.empty() || item.size() > 2)
            return Fail("malformed hex byte");
        int b = 0;
        for (char c : item) {
            const int d = HexDigit(c);
            if (d < 0)
                return Fail("malformed hex byte");
            b = b * 16 + d;
        }
        bytes += static_cast<char>(b);
        if (comma == std::string_view::npos)
            break;
        data.remove_prefix(comma + 1);
        if (TrimBlanks(data).empty())
            return Fail("malformed hex byte");
    }
    value.type = type;
    if (type == kRegSz || type == kRegExpandSz) {
        // Texts end in a zero character: one byte in REGEDIT4 files, two (UTF-16) in version 5.
        if (unicode_) {
            if (bytes.size() % 2 != 0)
                return Fail("odd length of a UTF-16 text");
            if (bytes.size() >= 2 && bytes[bytes.size() - 1] == 0 && bytes[bytes.size() - 2] == 0)
                bytes.resize(bytes.size() - 2);
            value.data = Utf16ToUtf8(bytes);
        } else {
            if (!bytes.empty() && bytes.back() == 0)
                bytes.pop_back();
            value.data = std::move(bytes);
        }
    } else if (type == kRegDword) {
        if (bytes.size() != 4)
            return Fail("a dword needs 4 bytes");
        value.dword = 0;
        for (int i = 3; i >= 0; --i)
            value.dword = (value.dword << 8) | static_cast<unsigned char>(bytes[i]);
    } else {
        value.data = std::move(bytes);
    }
    return true;
}

void AppendQuoted(std::string& out, std::string_view s) {
    out += '"';
    for (char c : s) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    out += '"';
}

void AppendHex(std::string& out, std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (i > 0)
            out += (i % 25 == 0) ? ",\\\n  " : ",";
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
}

// Line breaks and other control characters (a file name may hold any of them) are written as
// hex: in quotes they would break the line, or make the file read as binary data.
bool NeedsHex(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; });
}

void AppendValue(std::string& out, const RegistryValue& v) {
    static constexpr char kDigits[] = "0123456789abcdef";
    if (v.type == kRegSz && !NeedsHex(v.data)) {
        AppendQuoted(out, v.data);
    } else if (v.type == kRegDword) {
        out += "dword:";
        for (int shift = 28; shift >= 0; shift -= 4)
            out += kDigits[(v.dword >> shift) & 15];
    } else {
        out += v.type == kRegBinary ? std::string("hex:")
                                    : "hex(" + std::string(1, kDigits[(v.type >> 4) & 15]) +
                                          kDigits[v.type & 15] + "):";
        if (v.IsText()) {
            std::string bytes = v.data;
            bytes += '\0';
            AppendHex(out, bytes);
        } else {
            AppendHex(out, v.data);
        }
    }
}

void AppendKeptLine(std::string& out, std::string_view text) {
    out += text;
    // The reader takes one carriage return before a line break for part of the break: a kept
    // text that ends in one gets another, so that it reads back as it stands.
    if (!text.empty() && text.back() == '\r')
        out += '\r';
    out += '\n';
    // Blank lines end data the kept text leaves wanting more, so that the lines after it stay
    // lines of their own.
    out.append(PendingContinuations(text), '\n');
}

template <class Which>
void AppendKeptLines(std::string& out, const std::vector<RegistryData::KeptLine>& kept,
                     Which which) {
    for (const auto& line : kept)
        if (which(line))
            AppendKeptLine(out, line.text);
}

// A text whose first line is a settings header is a settings text, whatever follows: so what
// the writer writes always reads back. Otherwise it is binary data when more than one byte in
// sixteen is a stray control byte (random bytes have one in ten, a text a few at most); a stray
// byte here and there only makes its line unreadable.
bool LooksBinary(std::string_view text) {
    const std::string_view first = TrimBlanks(text.substr(0, text.find_first_of("\r\n")));
    if (first == kHeader4 || first == kHeader5)
        return false;
    const auto strays =
        static_cast<std::size_t>(std::count_if(text.begin(), text.end(), IsStrayControl));
    return strays * 16 > text.size();
}

} // namespace

RegistryParseResult ParseRegistryText(std::string_view text) {
    if (text.size() > kMaxRegistryTextBytes)
        return {
            {}, "the file is larger than " + std::to_string(kMaxRegistryTextBytes) + " bytes", {}};
    if (text.starts_with("\xFF\xFE")) {
        const std::string utf8 = Utf16ToUtf8(text.substr(2));
        if (LooksBinary(utf8))
            return {{}, "binary data", {}};
        return Parser(utf8, true).Run();
    }
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    if (LooksBinary(text))
        return {{}, "binary data", {}};
    const bool unicode = TrimBlanks(text.substr(0, text.find_first_of("\r\n"))) == kHeader5;
    return Parser(text, unicode).Run();
}

std::string FormatRegistryText(const RegistryData& data) {
    std::string out(kHeader4);
    out += "\n\n";
    for (const std::string& line : data.KeptBeforeKeys())
        AppendKeptLine(out, line);
    if (!data.KeptBeforeKeys().empty())
        out += '\n';
    using Place = RegistryData::KeptLine::Place;
    for (const auto& [path, key] : data.Keys()) {
        out += '[';
        out += key.path;
        out += "]\n";
        AppendKeptLines(out, key.kept, [](const auto& k) { return k.place == Place::KeyStart; });
        for (const auto& [name, value] : key.values) {
            if (name.empty())
                out += '@';
            else
                AppendQuoted(out, name);
            out += '=';
            AppendValue(out, value);
            out += '\n';
            AppendKeptLines(out, key.kept, [&name = name](const auto& k) {
                return k.place == Place::AfterValue && RegistryNamesEqual(k.afterValue, name);
            });
        }
        // Lines whose value is gone, and lines of an unreadable key header, end the block.
        AppendKeptLines(out, key.kept, [&values = key.values](const auto& k) {
            return k.place == Place::KeyEnd ||
                   (k.place == Place::AfterValue && values.find(k.afterValue) == values.end());
        });
        out += '\n';
    }
    return out;
}

} // namespace lumora
