#include "SkinSelection.h"
#include "FileSettingsStore.h"
#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>

namespace lumora {
namespace {

using test::ScratchDirectory;

// Plays back a list of draws (then zeros), and counts the picks and the draws asked for.
struct ScriptedRandom {
    std::deque<std::size_t> draws;
    int picks = 0;
    int calls = 0;
    SkinSelection::RandomFactory Factory() {
        return [this](DateTime) {
            ++picks;
            return [this](std::size_t count) {
                ++calls;
                std::size_t next = 0;
                if (!draws.empty()) {
                    next = draws.front();
                    draws.pop_front();
                }
                return next % count;
            };
        };
    }
};

class SkinSelectionTest : public testing::Test {
protected:
    SkinSelectionTest() {
        dir.MakeDir("bin");
        settings.LoadSettings();
        // The program's own skins: one digit directory and one digit picture.
        dir.MakeDir("bin/SKINS/Neon");
        dir.Write("bin/SKINS/big.gif", "GIF89a");
        neon = dir / "bin/SKINS/Neon/";
        big = dir / "bin/SKINS/big.gif";
    }

    ScratchDirectory dir;
    FileSettingsStore settings{{dir / "config/quillbeck", dir / "autostart.desktop",
                                dir / "bin/lumora-clock", dir / "data"}};
    FixedTimeSource clock{EncodeDateTime(2026, 12, 12, 9, 30)};
    ScriptedRandom random;
    SkinSelection selection{settings, clock, random.Factory()};
    std::string neon, big;
};

TEST_F(SkinSelectionTest, StartupPickOnlyWithTheStartMethod) {
    settings.CurrentSkin().SetVal(neon);
    for (int method : {1, 2}) {
        settings.SelectSkinMethod().SetVal(method);
        selection.StartupSkinPick();
        EXPECT_EQ(settings.CurrentSkin().Value, neon);
    }
    settings.SelectSkinMethod().SetVal(3);
    random.draws = {0, 0, 1, 0}; // whichever comes first in the listing, the other one wins
    selection.StartupSkinPick();
    EXPECT_EQ(settings.CurrentSkin().Value, big);

    // Stored at once: a new start of the program sees it.
    FileSettingsStore again({dir / "config/quillbeck", dir / "autostart.desktop",
                             dir / "bin/lumora-clock", dir / "data"});
    again.LoadSettings();
    EXPECT_EQ(again.CurrentSkin().Value, big);
}

TEST_F(SkinSelectionTest, HourlyChangeFiresOnceAtTheFirstTickOfMinuteZeroAfterArming) {
    settings.SelectSkinMethod().SetVal(2);
    settings.CurrentSkin().SetVal(neon);
    auto at = [](int hour, int minute, int second) {
        return EncodeDateTime(2026, 12, 12, hour, minute, second);
    };
    // Started during minute 00: the first tick after arming changes the skin.
    selection.ArmHourlyChange();
    auto fired = selection.HourlySkinCheck(at(10, 0, 5), neon);
    ASSERT_TRUE(fired.has_value());
    EXPECT_EQ(*fired, big);
    EXPECT_EQ(settings.CurrentSkin().Value, big);
    EXPECT_FALSE(selection.HourChangeArmed());
    // The rest of minute 00 changes nothing.
    for (int s = 6; s < 60; s += 7)
        EXPECT_FALSE(selection.HourlySkinCheck(at(10, 0, s), big).has_value());
    // Minute 01 arms, the next 00 fires again.
    EXPECT_FALSE(selection.HourlySkinCheck(at(10, 1, 0), big).has_value());
    EXPECT_TRUE(selection.HourChangeArmed());
    EXPECT_FALSE(selection.HourlySkinCheck(at(10, 59, 59), big).has_value());
    fired = selection.HourlySkinCheck(at(11, 0, 0), big);
    ASSERT_TRUE(fired.has_value());
    EXPECT_EQ(*fired, neon);
}

TEST_F(SkinSelectionTest, NoTickInMinuteZeroMeansNoChangeThatHour) {
    SkinSelection fresh(settings, clock, random.Factory());
    // Not armed at start: a tick in minute 00 before arming does nothing.
    EXPECT_FALSE(fresh.HourlySkinCheck(EncodeDateTime(2026, 12, 12, 10, 0, 1), neon).has_value());
    fresh.ArmHourlyChange();
    // Suspended from 10:58 to 11:02: the armed rule waits for the next minute 00.
    EXPECT_FALSE(fresh.HourlySkinCheck(EncodeDateTime(2026, 12, 12, 10, 58), neon).has_value());
    EXPECT_FALSE(fresh.HourlySkinCheck(EncodeDateTime(2026, 12, 12, 11, 2), neon).has_value());
    EXPECT_TRUE(fresh.HourlySkinCheck(EncodeDateTime(2026, 12, 12, 12, 0), neon).has_value());
    EXPECT_EQ(random.picks, 1);
}

TEST_F(SkinSelectionTest, FewerThanTwoSkinsGiveTheBuiltInDigits) {
    std::filesystem::remove(big);
    settings.CurrentSkin().SetVal(neon);
    settings.SelectSkinMethod().SetVal(3);
    selection.StartupSkinPick();
    EXPECT_EQ(settings.CurrentSkin().Value, "");
    EXPECT_EQ(random.calls, 0);

    // The hourly change does the same: the built-in digits, stored.
    settings.CurrentSkin().SetVal(neon);
    settings.SelectSkinMethod().SetVal(2);
    selection.ArmHourlyChange();
    const auto fired = selection.HourlySkinCheck(EncodeDateTime(2026, 12, 12, 11, 0, 1), neon);
    ASSERT_TRUE(fired.has_value());
    EXPECT_EQ(*fired, "");
    EXPECT_EQ(settings.CurrentSkin().Value, "");
    EXPECT_EQ(random.calls, 0);
}

TEST_F(SkinSelectionTest, PlayerSkinsCountAsCandidates) {
    std::filesystem::remove(big);
    dir.Write("player/Skins/Metal/numbers.bmp", "BM");
    settings.LumoraDirectory().SetVal(dir / "player/Skins");
    settings.SelectSkinMethod().SetVal(3);
    settings.CurrentSkin().SetVal(neon);
    random.draws = {0, 1};
    selection.StartupSkinPick();
    EXPECT_EQ(settings.CurrentSkin().Value, dir / "player/Skins/Metal/");
}

TEST(SeededRandom, SameSeedSameDrawsAndAlwaysInRange) {
    const PickSeed seed{EncodeDateTime(2026, 12, 12, 13, 14, 15, 16), 123456789, 42};
    RandomIndex a = SeededRandom(seed);
    RandomIndex b = SeededRandom(seed);
    std::vector<int> seen(7);
    for (int i = 0; i < 700; ++i) {
        const std::size_t x = a(7);
        ASSERT_LT(x, 7u);
        EXPECT_EQ(x, b(7));
        ++seen[x];
    }
    for (int n : seen)
        EXPECT_GT(n, 50); // roughly uniform: 100 expected per value
}

// Each part of the seed changes the draws: the moment (its date too), the clock's ticks and the
// random device's bits.
TEST(SeededRandom, EveryPartOfTheSeedCounts) {
    const DateTime t = EncodeDateTime(2026, 12, 12, 14, 0, 0, 5);
    const PickSeed base{t, 1000, 7};
    const struct {
        const char* what;
        PickSeed seed;
    } cases[] = {
        {"a millisecond later", {t + 1.0 / 86'400'000, 1000, 7}},
        {"the same time a day later", {t + 1, 1000, 7}},
        {"other clock ticks", {t, 1001, 7}},
        {"other device bits", {t, 1000, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RandomIndex a = SeededRandom(base);
        RandomIndex b = SeededRandom(c.seed);
        bool differs = false;
        for (int i = 0; i < 64; ++i)
            differs |= a(1000) != b(1000);
        EXPECT_TRUE(differs);
    }
}

TEST(SeededRandom, FreshSeedsDifferFromPickToPick) {
    const DateTime t = EncodeDateTime(2026, 12, 12, 14, 0);
    const PickSeed a = FreshPickSeed(t);
    const PickSeed b = FreshPickSeed(t);
    EXPECT_EQ(a.now, t);
    EXPECT_TRUE(a.clockTicks != b.clockTicks || a.deviceBits != b.deviceBits);
}

// The hourly change at 14:00 on five days, with the same skin shown before each, the clock's
// ticks and the device's bits held fixed: the moment's date alone makes the picks differ.
TEST_F(SkinSelectionTest, HourlyPicksAtTheSameTimeOnOtherDaysDiffer) {
    for (int i = 0; i < 30; ++i)
        dir.Write("bin/SKINS/skin" + std::to_string(i) + ".gif", "GIF89a");
    FixedTimeSource now{EncodeDateTime(2026, 12, 8, 13, 59)};
    SkinSelection hourly{settings, now, [](DateTime at) { return SeededRandom({at, 77, 5}); }};
    settings.SelectSkinMethod().SetVal(2);
    std::set<std::string> picks;
    for (int day = 8; day <= 12; ++day) {
        ASSERT_FALSE(hourly.HourlySkinCheck(EncodeDateTime(2026, 12, day, 13, 59), neon));
        now.Set(EncodeDateTime(2026, 12, day, 14, 0));
        const auto pick = hourly.HourlySkinCheck(now.Now(), neon);
        ASSERT_TRUE(pick);
        picks.insert(*pick);
    }
    EXPECT_GT(picks.size(), 1u);
}

} // namespace
} // namespace lumora
