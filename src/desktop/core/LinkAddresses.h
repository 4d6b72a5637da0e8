#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// What kind of address a link holds.
enum class AddressKind { web, mail };

// One address the program can open: its name in the addresses file and its kind.
struct AddressSlot {
    std::string_view key;
    AddressKind kind;
};

// Every address the program opens: the five download sites, in the download menu's order, and
// the about box's mail and web addresses.
inline constexpr std::array<AddressSlot, 7> kAddressSlots = {{
    {"official-site", AddressKind::web},
    {"dazar-3-ivizovidav", AddressKind::web},
    {"all-for-lumora", AddressKind::web},
    {"lumora-skins", AddressKind::web},
    {"vedav-azevu", AddressKind::web},
    {"author-mail", AddressKind::mail},
    {"home-page", AddressKind::web},
}};

// The addresses the program's links open, read from small text files that a distributor or a
// user edits: one "name = address" per line, "#" starting a comment line. A link without an
// address is shown disabled and opens nothing.
class LinkAddresses {
public:
    // Larger files are not read at all; longer lines are skipped.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;
    static constexpr std::size_t kMaxLineBytes = 2048;

    // Reads `text` over what was read before: each good line sets its name's address, an
    // empty address takes it away. A line with an unknown name, no "=", an address that is not
    // of its kind, or over kMaxLineBytes is ignored; only the first kMaxFileBytes of `text`
    // count. Never fails.
    void Read(std::string_view text);

    // Reads each file in turn (later ones override earlier ones); a file that is missing, not
    // a regular file or over kMaxFileBytes is skipped. Never fails.
    void ReadFiles(const std::vector<std::string>& paths);

    // The address named `key`: a web address with its scheme ("https://..."), or a mail
    // address without "mailto:". Empty when there is none.
    std::string_view Find(std::string_view key) const;

private:
    std::array<std::string, kAddressSlots.size()> addresses_;
};

// The addresses files, least important first: each folder of $XDG_DATA_DIRS (given most
// important first) holds quillbeck/addresses.conf as the package installed it, the program's
// own folder may hold addresses.conf (a program run from its build), and the user's
// $XDG_DATA_HOME/quillbeck/addresses.conf overrides them all. Empty folders are left out.
std::vector<std::string> AddressFiles(const std::string& dataHome,
                                      const std::vector<std::string>& dataDirs,
                                      const std::string& programDirectory);

// True for an address of the form http://host... or https://host... (the scheme in any case)
// made of printable ASCII characters other than blanks, quotes, "<", ">" and "\".
bool IsWebAddress(std::string_view address);

// True for a mail address local@domain (a leading "mailto:" in any case allowed): one "@",
// letters, digits and the usual address characters, no "/".
bool IsMailAddress(std::string_view address);

} // namespace lumora
