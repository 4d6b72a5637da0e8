#include "OptionsPages.h"
#include "DownloadSites.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace lumora {
namespace {

TEST(OptionsPages, SideEntriesShowTheirPages) {
    EXPECT_EQ(PageForSideEntry("Skins"), kPageSkins);
    EXPECT_EQ(PageForSideEntry("Настройка"), kPageAppear);
    EXPECT_EQ(PageForSideEntry("Внешний вид"), kPageAdv);
    EXPECT_TRUE(PageForSideEntry("skins").empty());
    for (const TSideEntry& e : kSideEntries) {
        EXPECT_FALSE(PageForSideEntry(e.caption).empty()) << e.caption;
    }
}

TEST(DownloadSites, FiveDistinctNeutralAddresses) {
    const auto sites = DownloadSites();
    ASSERT_EQ(sites.size(), 5u);
    std::set<std::string_view> urls;
    for (std::size_t i = 0; i < sites.size(); ++i) {
        const TDownloadSite& s = sites[i];
        SCOPED_TRACE(std::string(s.name));
        // "&N" then two blanks
        EXPECT_EQ(s.caption.substr(0, 4), "&" + std::to_string(i + 1) + "  ");
        EXPECT_EQ(s.url.substr(0, 8), "https://");
        EXPECT_NE(s.url.find(".example/"), std::string_view::npos);
        urls.insert(s.url);
    }
    EXPECT_EQ(urls.size(), 5u);
    EXPECT_EQ(sites[0].name, "N1");
    EXPECT_EQ(sites[4].name, "DigitMania1");
}

} // namespace
} // namespace lumora
