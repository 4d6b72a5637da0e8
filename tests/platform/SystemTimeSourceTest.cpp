#include "DateTime.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace lumora {
namespace {

namespace fs = std::filesystem;

const char* const kZoneDir = "/usr/share/zoneinfo";
const char* const kMoscow = "/usr/share/zoneinfo/Europe/Moscow";
const char* const kNewYork = "/usr/share/zoneinfo/America/New_York";

// Sets or unsets an environment variable for one test and puts it back afterwards, reloading
// the C library's zone so later tests see the process as it was.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        Set(value);
    }
    ~ScopedEnv() {
        Set(old_ ? old_->c_str() : nullptr);
        tzset();
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    void Set(const char* value) {
        if (value)
            setenv(name_, value, 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

// The UTC offset of `zoneFile` at `utcSecond`, as a separate `date` process computes it from
// the zone data: an answer that owes nothing to the zone state of this process.
std::optional<int> ZoneOffsetSeconds(const std::string& zoneFile, std::int64_t utcSecond) {
    const std::string command =
        "TZ=':" + zoneFile + "' date -d @" + std::to_string(utcSecond) + " +%z 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    char text[16] = {};
    const bool read = std::fgets(text, sizeof text, pipe) != nullptr;
    if (pclose(pipe) != 0 || !read)
        return std::nullopt;
    int sign = 0, hh = 0, mm = 0;
    if (std::sscanf(text, "%*1[+]%2d%2d", &hh, &mm) == 2)
        sign = 1;
    else if (std::sscanf(text, "%*1[-]%2d%2d", &hh, &mm) == 2)
        sign = -1;
    else
        return std::nullopt;
    return sign * (hh * 3600 + mm * 60);
}

// One reading of the source: its local time less the UTC time just before it, rounded to the
// minute, and the UTC second it was taken at.
struct Reading {
    int offsetSeconds;
    std::int64_t utcSecond;
};

Reading Read(const SystemTimeSource& source) {
    timespec utc{};
    clock_gettime(CLOCK_REALTIME, &utc);
    const DateTime local = source.Now();
    const double utcDays =
        25'569.0 + (static_cast<double>(utc.tv_sec) + utc.tv_nsec / 1e9) / 86'400.0;
    const double offset = (local - utcDays) * 86'400.0;
    return {static_cast<int>(std::lround(offset / 60.0)) * 60, utc.tv_sec};
}

// A temporary directory with copies of two real zones, and a "localtime" made of one of them
// in the ways administrators' tools replace it.
class SystemTimeSourceTest : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kMoscow) || !fs::exists(kNewYork))
            GTEST_SKIP() << "zone data absent (" << kMoscow << ", " << kNewYork
                         << "); install tzdata";
        std::string pattern = (fs::temp_directory_path() / "lumora-tz-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        moscow_ = ReadAll(kMoscow);
        newYork_ = ReadAll(kNewYork);
        ASSERT_FALSE(moscow_.empty());
        ASSERT_FALSE(newYork_.empty());
        fs::create_directory(dir_ / "zones");
        WriteAll(Zone("Moscow"), moscow_);
        WriteAll(Zone("New_York"), newYork_);
    }
    void TearDown() override {
        if (!dir_.empty()) {
            std::error_code ignored;
            fs::remove_all(dir_, ignored);
        }
    }

    std::string Localtime() const { return (dir_ / "localtime").string(); }
    std::string Zone(const char* name) const { return (dir_ / "zones" / name).string(); }

    // Writes a whole new file beside "localtime" and renames it over.
    void RenameOver(const std::string& bytes) {
        const std::string next = Localtime() + ".new";
        WriteAll(next, bytes);
        ASSERT_EQ(std::rename(next.c_str(), Localtime().c_str()), 0);
    }
    // Makes a new symlink beside "localtime" and renames it over.
    void Repoint(const char* zone) {
        const std::string next = Localtime() + ".new";
        ASSERT_EQ(symlink(Zone(zone).c_str(), next.c_str()), 0);
        ASSERT_EQ(std::rename(next.c_str(), Localtime().c_str()), 0);
    }

    // Checks that a reading carries the offset the zone data give for `zoneFile` at its moment.
    static void ExpectZone(const Reading& r, const char* zoneFile) {
        const std::optional<int> expected = ZoneOffsetSeconds(zoneFile, r.utcSecond);
        ASSERT_TRUE(expected.has_value()) << "date could not read " << zoneFile;
        EXPECT_EQ(r.offsetSeconds, *expected) << zoneFile << " at " << r.utcSecond;
    }

    fs::path dir_;
    std::string moscow_;
    std::string newYork_;
};

// Each way of putting another zone in place, with TZ naming the file by path or by name under
// TZDIR; the next reading after the zone-change notice is in the new zone, and TZ is left as it
// was.
TEST_F(SystemTimeSourceTest, ReadingAfterTheNoticeFollowsAReplacedZone) {
    enum class Change { RenameOver, RewriteInPlace, Repoint };
    enum class Naming { ColonPath, NameUnderTzdir };
    struct Case {
        const char* name;
        Change change;
        Naming naming;
    };
    const Case cases[] = {
        {"file renamed over, TZ=:path", Change::RenameOver, Naming::ColonPath},
        {"file rewritten in place, TZ=:path", Change::RewriteInPlace, Naming::ColonPath},
        {"symlink re-pointed, TZ=:path", Change::Repoint, Naming::ColonPath},
        {"file renamed over, TZ=name with TZDIR", Change::RenameOver, Naming::NameUnderTzdir},
        {"symlink re-pointed, TZ=name with TZDIR", Change::Repoint, Naming::NameUnderTzdir},
    };
    // The check means something only while the two zones' offsets differ (+3 h against -5 h or
    // -4 h).
    const std::int64_t now = std::time(nullptr);
    ASSERT_NE(ZoneOffsetSeconds(kMoscow, now), ZoneOffsetSeconds(kNewYork, now));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove(Localtime(), ignored);
        if (c.change == Change::Repoint)
            ASSERT_EQ(symlink(Zone("Moscow").c_str(), Localtime().c_str()), 0);
        else
            WriteAll(Localtime(), moscow_);

        const std::string tzText =
            c.naming == Naming::ColonPath ? ":" + Localtime() : std::string("localtime");
        ScopedEnv tz("TZ", tzText.c_str());
        ScopedEnv tzdir("TZDIR", dir_.c_str());
        const SystemTimeSource source =
            c.naming == Naming::ColonPath ? SystemTimeSource(Localtime()) : SystemTimeSource();
        ASSERT_EQ(source.ZonePath(), Localtime());
        ExpectZone(Read(source), kMoscow);

        const std::pair<const char*, const std::string*> steps[] = {{kNewYork, &newYork_},
                                                                    {kMoscow, &moscow_}};
        for (const auto& [zoneFile, bytes] : steps) {
            SCOPED_TRACE(zoneFile);
            switch (c.change) {
            case Change::RenameOver:
                RenameOver(*bytes);
                break;
            case Change::RewriteInPlace:
                WriteAll(Localtime(), *bytes);
                break;
            case Change::Repoint:
                Repoint(bytes == &newYork_ ? "New_York" : "Moscow");
                break;
            }
            source.ZoneChanged();
            ExpectZone(Read(source), zoneFile);
            EXPECT_EQ(Env("TZ"), tzText);
        }
    }
}

// Between notices a reading loads nothing and looks at no file: neither a replaced zone file
// nor a TZ changed behind the C library's back (without tzset) takes effect until ZoneChanged.
TEST_F(SystemTimeSourceTest, WithoutANoticeNothingIsLoaded) {
    WriteAll(Localtime(), moscow_);
    ScopedEnv tz("TZ", (":" + Localtime()).c_str());
    const SystemTimeSource source(Localtime());
    ExpectZone(Read(source), kMoscow);

    RenameOver(newYork_);
    ExpectZone(Read(source), kMoscow);
    ExpectZone(Read(source), kMoscow);
    source.ZoneChanged();
    ExpectZone(Read(source), kNewYork);

    tz.Set((std::string(":") + kMoscow).c_str());
    ExpectZone(Read(source), kNewYork);
    source.ZoneChanged();
    ExpectZone(Read(source), kMoscow);
    ExpectZone(Read(source), kMoscow);
}

// With TZ unset the reload leaves it unset, and a missing zone file (or none at all) still
// gives a time.
TEST_F(SystemTimeSourceTest, ReloadKeepsTzUnsetAndMissingFilesAreHarmless) {
    ScopedEnv tz("TZ", nullptr);
    WriteAll(Localtime(), moscow_);
    const SystemTimeSource watching(Localtime());
    const SystemTimeSource missing((dir_ / "absent").string());
    const SystemTimeSource none("");
    for (const SystemTimeSource* source : {&watching, &missing, &none}) {
        SCOPED_TRACE(source->ZonePath());
        const DateTime first = source->Now();
        EXPECT_GT(first, EncodeDateTime(2020, 1, 1));
        EXPECT_FALSE(Env("TZ").has_value());
    }
    RenameOver(newYork_);
    watching.ZoneChanged();
    missing.ZoneChanged();
    EXPECT_GT(watching.Now(), EncodeDateTime(2020, 1, 1));
    EXPECT_GT(missing.Now(), EncodeDateTime(2020, 1, 1));
    EXPECT_FALSE(Env("TZ").has_value());
}

TEST(SystemTimeSource, DefaultZonePathFollowsTz) {
    struct Case {
        const char* tz;
        const char* tzdir;
        std::string expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "/etc/localtime"},
        {":/etc/localtime", nullptr, "/etc/localtime"},
        {"/srv/zones/Here", nullptr, "/srv/zones/Here"},
        {":/srv/zones/Here", "/ignored", "/srv/zones/Here"},
        {"Europe/Moscow", nullptr, std::string(kZoneDir) + "/Europe/Moscow"},
        {":Europe/Moscow", "", std::string(kZoneDir) + "/Europe/Moscow"},
        {"Europe/Moscow", "/srv/zones", "/srv/zones/Europe/Moscow"},
        {"", nullptr, std::string(kZoneDir) + "/Universal"},
        {":", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "TZ=" << (c.tz ? c.tz : "(unset)")
                                        << " TZDIR=" << (c.tzdir ? c.tzdir : "(unset)"));
        ScopedEnv tz("TZ", c.tz);
        ScopedEnv tzdir("TZDIR", c.tzdir);
        EXPECT_EQ(SystemTimeSource::DefaultZonePath(), c.expected);
        EXPECT_EQ(SystemTimeSource().ZonePath(), c.expected);
    }
}

} // namespace
} // namespace lumora
