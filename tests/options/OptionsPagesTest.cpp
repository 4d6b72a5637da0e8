/*
 * Checks two lookup tables of the options window. Side-entry captions must map to page names only
 * in the current text language. Each of the five download sites must have a numbered caption in
 * both languages and its own address key, registered as a web address. LanguageScope switches the
 * text language for one loop pass and restores it afterwards, so later tests start in the language
 * they expect.
 */
#include "OptionsPages.h"
#include "DownloadSites.h"
#include "LinkAddresses.h"
#include "Texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace lumora {
namespace {

// Restores the language of the program's texts at the end of a test.
class LanguageScope {
public:
    // The current language is saved before switching, so the destructor restores it even when an
    // assertion ends the test early.
    explicit LanguageScope(Language language) : before_(TextLanguage()) {
        SetTextLanguage(language);
    }
    ~LanguageScope() { SetTextLanguage(before_); }

private:
    Language before_;
};

TEST(OptionsPages, SideEntriesShowTheirPagesInEachLanguage) {
    // Each case pairs a language with its captions; the last field is a caption in the other
    // language, which must map to no page.
    const struct {
        Language language;
        const char* skins;
        const char* settings;
        const char* appearance;
        const char* otherLanguagesSettings;
    } cases[] = {
        {Language::ru, "Skins", "Настройка", "Внешний вид", "Settings"},
        {Language::en, "Skins", "Settings", "Appearance", "Настройка"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(LanguageCode(c.language)));
        const LanguageScope scope(c.language);
        EXPECT_EQ(PageForSideEntry(c.skins), kPageSkins);
        EXPECT_EQ(PageForSideEntry(c.settings), kPageAppear);
        EXPECT_EQ(PageForSideEntry(c.appearance), kPageAdv);
        // Lookup is exact and bound to the active language: the other language's caption and the
        // lowercase "skins" both give an empty page name.
        EXPECT_TRUE(PageForSideEntry(c.otherLanguagesSettings).empty());
        EXPECT_TRUE(PageForSideEntry("skins").empty());
        // Every side entry's caption, rendered in the active language, must lead back to its own
        // page, so the table and the lookup stay in step.
        for (const TSideEntry& e : kSideEntries)
            EXPECT_EQ(PageForSideEntry(Text(e.caption)), e.page);
    }
}

TEST(DownloadSites, FiveSitesWithTheirCaptionsAndAddressNames) {
    const auto sites = DownloadSites();
    ASSERT_EQ(sites.size(), 5u);
    std::set<std::string_view> keys;
    for (std::size_t i = 0; i < sites.size(); ++i) {
        const TDownloadSite& s = sites[i];
        SCOPED_TRACE(std::string(s.name));
        // "&N" then two blanks, in every language.
        for (const Language language : {Language::ru, Language::en})
            EXPECT_EQ(Text(s.caption, language).substr(0, 4), "&" + std::to_string(i + 1) + "  ");
        // The address comes from the addresses file, under a web name of its own.
        bool known = false;
        // A key counts only if one slot has both the same key and the web kind; a matching key of
        // another kind leaves known false.
        for (const AddressSlot& slot : kAddressSlots)
            known |= slot.key == s.addressKey && slot.kind == AddressKind::web;
        EXPECT_TRUE(known);
        keys.insert(s.addressKey);
    }
    // The set drops duplicates, so a size of five means each site has a distinct address key.
    EXPECT_EQ(keys.size(), 5u);
    EXPECT_EQ(sites[0].name, "N1");
    EXPECT_EQ(sites[4].name, "DigitMania1");
}

} // namespace
} // namespace lumora
