/*
 * Checks LinkAddresses, which reads "name = address" lines into named slots, and AddressFiles,
 * which lists the configuration files to read. Read keeps an address only when it suits its slot:
 * web addresses for the site slots and mail addresses for author-mail. Find gives back the stored
 * address, or an empty string if there is none. Successive Read and ReadFiles calls apply on top
 * of each other, so the order AddressFiles returns decides which file wins. Both line length and
 * text or file size are bounded.
 */
#include "LinkAddresses.h"
#include "FileSystem.h"
#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <string>

namespace lumora {
namespace {

TEST(LinkAddresses, ReadsGoodLinesAndIgnoresBadOnes) {
    // The accepted lines show that spaces, tabs and a trailing carriage return around name and
    // value are trimmed, that a mailto: prefix is dropped and that an upper-case scheme passes.
    // The rejected ones show that names are case-sensitive and that ftp, javascript and file
    // addresses, a missing host, spaces, quotes, control bytes and non-ASCII bytes are refused.
    const struct {
        const char* text;
        const char* key;
        const char* expected;
    } cases[] = {
        {"official-site = https://skins.example.org/", "official-site",
         "https://skins.example.org/"},
        {"official-site=http://a.b", "official-site", "http://a.b"},
        {"  home-page\t=\tHTTPS://Example.org/x?y=1#z  \r", "home-page",
         "HTTPS://Example.org/x?y=1#z"},
        {"author-mail = mailto:me@example.org", "author-mail", "me@example.org"},
        {"author-mail = first.last+clock@mail.example.org", "author-mail",
         "first.last+clock@mail.example.org"},
        // Comments, unknown names, lines without "=" and addresses not of their kind.
        {"# official-site = https://a.example/", "official-site", ""},
        {"Official-Site = https://a.example/", "official-site", ""},
        {"official-site https://a.example/", "official-site", ""},
        {"official-site = ftp://a.example/", "official-site", ""},
        {"official-site = javascript:alert(1)", "official-site", ""},
        {"official-site = file:///etc/passwd", "official-site", ""},
        {"official-site = https://", "official-site", ""},
        {"official-site = https:///path", "official-site", ""},
        {"official-site = https://a b.example/", "official-site", ""},
        {"official-site = https://a.example/\"onclick", "official-site", ""},
        {"official-site = https://a.example/\x01", "official-site", ""},
        {"official-site = https://\xD1\x87\xD0\xB0\xD1\x81\xD1\x8B.example/", "official-site", ""},
        {"official-site = me@example.org", "official-site", ""},
        {"author-mail = https://example.org/", "author-mail", ""},
        {"author-mail = me@", "author-mail", ""},
        {"author-mail = @example.org", "author-mail", ""},
        {"author-mail = a@b@example.org", "author-mail", ""},
        {"author-mail = me@example.org/x", "author-mail", ""},
        {"author-mail = me at example.org", "author-mail", ""},
        {"author-mail = me@-example.org", "author-mail", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh object per case means only that case's single line can have filled a slot.
        LinkAddresses addresses;
        addresses.Read(c.text);
        EXPECT_EQ(addresses.Find(c.key), c.expected);
        // Every slot other than the expected key must stay empty, so a line never lands in the
        // wrong slot.
        for (const AddressSlot& slot : kAddressSlots) {
            if (slot.key != c.key) {
                EXPECT_EQ(addresses.Find(slot.key), "") << slot.key;
            }
        }
    }
}

TEST(LinkAddresses, LaterLinesAndFilesOverrideEarlierOnes) {
    LinkAddresses addresses;
    // The first text fills three slots; the second overrides one, clears one with an empty value
    // and gives a bad value to the third.
    addresses.Read("official-site = https://one.example/\n"
                   "home-page = https://home.example/\n"
                   "lumora-skins = https://skins.example/\n");
    addresses.Read("official-site = https://two.example/\n"
                   "home-page =\n"                     // taken away
                   "lumora-skins = not an address\n"); // ignored: the earlier one stays
    EXPECT_EQ(addresses.Find("official-site"), "https://two.example/");
    EXPECT_EQ(addresses.Find("home-page"), "");
    EXPECT_EQ(addresses.Find("lumora-skins"), "https://skins.example/");
    // A name outside the known ones finds nothing.
    EXPECT_EQ(addresses.Find("no-such-name"), "");
}

TEST(LinkAddresses, BoundsWhatItReads) {
    // A line over the bound is skipped whole, the next one still counts.
    const std::string longLine =
        "official-site = https://a.example/" + std::string(LinkAddresses::kMaxLineBytes, 'x');
    LinkAddresses addresses;
    addresses.Read(longLine + "\nhome-page = https://home.example/\n");
    EXPECT_EQ(addresses.Find("official-site"), "");
    EXPECT_EQ(addresses.Find("home-page"), "https://home.example/");

    // Nothing past the first kMaxFileBytes of a text counts.
    std::string text(LinkAddresses::kMaxFileBytes - 1, '\n');
    text += "\nhome-page = https://late.example/\n";
    LinkAddresses late;
    late.Read(text);
    EXPECT_EQ(late.Find("home-page"), "");
}

TEST(LinkAddresses, UserFileOverridesTheInstalledOnes) {
    test::ScratchDirectory root;
    const std::string home = root / "home";
    const std::string usr = root / "usr";
    const std::string local = root / "local";
    // usr sets all three slots, local changes official-site, and home clears home-page and adds
    // another name.
    root.Write("usr/quillbeck/addresses.conf",
               "official-site = https://usr.example/\nhome-page = https://usr-home.example/\n"
               "author-mail = usr@example.org\n");
    root.Write("local/quillbeck/addresses.conf", "official-site = https://local.example/\n");
    root.Write("home/quillbeck/addresses.conf", "home-page =\nvedav-azevu = https://v.example/\n");
    // A file over the bound is not read at all.
    root.Write("prog/addresses.conf",
               "author-mail = big@example.org\n" + std::string(LinkAddresses::kMaxFileBytes, '#'));
    // A directory named like a drop-in folder next to the local file; it does not appear in the
    // list below.
    root.MakeDir("local/quillbeck/addresses.conf.d");

    // The data directories are passed as {local, usr}, yet the list comes back as usr, local, the
    // program directory, then home. Later reads override earlier ones, so each entry outranks the
    // ones before it.
    const std::vector<std::string> files = AddressFiles(home, {local, usr}, root / "prog");
    EXPECT_EQ(files, (std::vector<std::string>{
                         usr + "/quillbeck/addresses.conf", local + "/quillbeck/addresses.conf",
                         root / "prog/addresses.conf", home + "/quillbeck/addresses.conf"}));
    LinkAddresses addresses;
    addresses.ReadFiles(files);
    // A missing path and a directory add nothing and keep what was already read.
    addresses.ReadFiles({root / "missing.conf", root / "local"});
    // local beats usr, and home's empty value clears usr's home-page. author-mail stays usr's
    // because the oversized program-directory file is skipped whole.
    EXPECT_EQ(addresses.Find("official-site"), "https://local.example/");
    EXPECT_EQ(addresses.Find("home-page"), "");
    EXPECT_EQ(addresses.Find("vedav-azevu"), "https://v.example/");
    EXPECT_EQ(addresses.Find("author-mail"), "usr@example.org");
    // Empty home, data and program directories are left out of the list.
    EXPECT_EQ(AddressFiles("", {"", usr}, ""),
              std::vector<std::string>{usr + "/quillbeck/addresses.conf"});
}

// The file the package installs names no address: every link starts out disabled.
TEST(LinkAddresses, TheShippedFileNamesNoAddress) {
    LinkAddresses addresses;
    // LUMORA_SHIPPED_ADDRESSES is a preprocessor macro holding the path of the installed file.
    addresses.ReadFiles({LUMORA_SHIPPED_ADDRESSES});
    for (const AddressSlot& slot : kAddressSlots)
        EXPECT_EQ(addresses.Find(slot.key), "") << slot.key;
    // The raw text is also read, with the same size bound, so the file's layout can be checked and
    // not only its parsed result.
    const FileBytes file = ReadFileBytes(LUMORA_SHIPPED_ADDRESSES, LinkAddresses::kMaxFileBytes);
    ASSERT_TRUE(file.Ok()) << file.error;
    // Because a newline must precede each name, each name has to begin a line other than the
    // first, followed by a space and "=".
    const std::string text(file.bytes.begin(), file.bytes.end());
    // Each name stands in the file, ready for its address.
    for (const AddressSlot& slot : kAddressSlots)
        EXPECT_NE(text.find("\n" + std::string(slot.key) + " ="), std::string::npos) << slot.key;
}

} // namespace
} // namespace lumora
