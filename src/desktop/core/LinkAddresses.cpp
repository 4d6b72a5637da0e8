/*
 * Loads web and mail addresses from key = value text into fixed slots. Read splits text into
 * lines, and ReadLine matches each key against kAddressSlots. It stores the value only if
 * IsWebAddress or IsMailAddress accepts it for the slot's kind, and an empty value clears the
 * slot. ReadFiles reads files in the order given, so later files override earlier ones key by key.
 * AddressFiles builds that order: data directories in reverse, then the program directory, then
 * the data home last. Find returns what a key holds, or an empty view.
 */
#include "LinkAddresses.h"

#include "FileSystem.h"

namespace lumora {
namespace {

constexpr std::string_view kMailto = "mailto:";

// Lowers only ASCII letters, whatever the locale.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only the text is lowered, so the prefix must be given in lowercase; "MAILTO:x" matches
// "mailto:".
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (LowerAscii(text[i]) != prefix[i])
            return false;
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    // The carriage return counts as a blank, so lines ending in CR LF trim cleanly.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsHostChar(char c) {
    return IsAlnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
}

// The address as it is kept: a mail address without its "mailto:".
std::string_view MailPart(std::string_view address) {
    return StartsWithIgnoringCase(address, kMailto) ? address.substr(kMailto.size()) : address;
}

void ReadLine(std::string_view line, std::array<std::string, kAddressSlots.size()>& addresses) {
    line = Trim(line);
    // After trimming, lines starting with '#' are comments, and overlong lines are skipped whole.
    if (line.empty() || line.front() == '#' || line.size() > LinkAddresses::kMaxLineBytes)
        return;
    // The first '=' splits the line, so later '=' characters stay in the value.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return;
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));
    for (std::size_t i = 0; i < kAddressSlots.size(); ++i) {
        if (kAddressSlots[i].key != key)
            continue;
        // A value that fails its check leaves the slot's earlier value in place, and a key
        // matching no slot is ignored.
        if (value.empty())
            addresses[i].clear();
        else if (kAddressSlots[i].kind == AddressKind::web && IsWebAddress(value))
            addresses[i] = value;
        else if (kAddressSlots[i].kind == AddressKind::mail && IsMailAddress(value))
            addresses[i] = MailPart(value);
        return;
    }
}

} // namespace

bool IsWebAddress(std::string_view address) {
    std::string_view rest;
    // The scheme is matched case-insensitively.
    if (StartsWithIgnoringCase(address, "https://"))
        rest = address.substr(8);
    else if (StartsWithIgnoringCase(address, "http://"))
        rest = address.substr(7);
    else
        return false;
    for (const char c : rest) {
        const auto byte = static_cast<unsigned char>(c);
        // Rejects control bytes, space, non-ASCII bytes, quotes, angle brackets, backslash and
        // backtick anywhere after the scheme.
        if (byte <= 0x20 || byte >= 0x7F || c == '"' || c == '\'' || c == '<' || c == '>' ||
            c == '\\' || c == '`')
            return false;
    }
    // The host runs up to the first '/', '?' or '#', e.g. "host:8080" from "host:8080/path".
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty())
        return false;
    for (const char c : host) {
        if (!IsHostChar(c))
            return false;
    }
    // The host must begin with a letter, a digit or '[' (a bracketed literal).
    return IsAlnum(host.front()) || host.front() == '[';
}

bool IsMailAddress(std::string_view address) {
    const std::string_view mail = MailPart(address);
    const std::size_t at = mail.find('@');
    // Exactly one '@', neither first nor last, after stripping any "mailto:" prefix.
    if (at == std::string_view::npos || at == 0 || at + 1 == mail.size() ||
        mail.find('@', at + 1) != std::string_view::npos)
        return false;
    constexpr std::string_view kLocalSpecials = ".!#$%&*+=?^_{}~-";
    for (const char c : mail.substr(0, at)) {
        if (!IsAlnum(c) && kLocalSpecials.find(c) == std::string_view::npos)
            return false;
    }
    const std::string_view domain = mail.substr(at + 1);
    for (const char c : domain) {
        if (!IsAlnum(c) && c != '.' && c != '-')
            return false;
    }
    // The domain is non-empty here because '@' is not last, so front() and back() are valid.
    return IsAlnum(domain.front()) && IsAlnum(domain.back());
}

void LinkAddresses::Read(std::string_view text) {
    // Only the first kMaxFileBytes are read; a line cut at that point is still parsed.
    text = text.substr(0, kMaxFileBytes);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        ReadLine(text.substr(0, end), addresses_);
        // A last line without a newline is read before stopping.
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

void LinkAddresses::ReadFiles(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        const FileBytes file = ReadFileBytes(path, kMaxFileBytes);
        // Files that cannot be read are skipped without an error.
        if (file.Ok())
            Read(std::string_view(reinterpret_cast<const char*>(file.bytes.data()),
                                  file.bytes.size()));
    }
}

std::string_view LinkAddresses::Find(std::string_view key) const {
    for (std::size_t i = 0; i < kAddressSlots.size(); ++i) {
        if (kAddressSlots[i].key == key)
            return addresses_[i];
    }
    return {};
}

std::vector<std::string> AddressFiles(const std::string& dataHome,
                                      const std::vector<std::string>& dataDirs,
                                      const std::string& programDirectory) {
    constexpr std::string_view kName = "addresses.conf";
    std::vector<std::string> files;
    // Data directories are walked in reverse, so the first one listed is read last among them and
    // overrides the others.
    for (auto it = dataDirs.rbegin(); it != dataDirs.rend(); ++it) {
        if (!it->empty())
            files.push_back(*it + "/quillbeck/" + std::string(kName));
    }
    // Empty directory names are skipped.
    if (!programDirectory.empty())
        files.push_back(programDirectory + "/" + std::string(kName));
    if (!dataHome.empty())
        files.push_back(dataHome + "/quillbeck/" + std::string(kName));
    return files;
}

} // namespace lumora
