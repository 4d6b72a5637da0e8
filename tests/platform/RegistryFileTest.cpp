/*
 * Checks the file-backed settings store through its ini-style wrapper and its key-path wrapper.
 * Each write must reach the file at once and be seen by a second store object on the same path.
 * Integers must parse the way the settings write them. Wrong types and blocked writes must raise
 * registry exceptions with fixed texts, and damaged or read-only files must be reported as notices
 * rather than printed. Batches must write once or not at all, and a symbolic link at the store
 * path must survive a write.
 */
#include "RegistryFile.h"
#include "FileLock.h"
#include "RegistryError.h"
#include "RegistryIniFile.h"
#include "RegistryText.h"
#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace lumora {
namespace {

using test::ReadWholeFile;
using test::ScratchDirectory;

// Root and key given to every wrapper here; joined with a section they form the bracketed key
// lines the tests look for in the file text.
constexpr const char* kRoot = "HKEY_CURRENT_USER";
constexpr const char* kKey = "Software\\Quillbeck";

class RegistryFileTest : public testing::Test {
protected:
    // The store sits in a subdirectory that does not exist yet, so the tests also cover creating
    // that directory.
    std::string StorePath() const { return dir / "quillbeck/user.reg"; }
    ScratchDirectory dir;
};

TEST_F(RegistryFileTest, WritesReachTheFileAndOtherObjectsAtOnce) {
    RegistryFile store(StorePath());
    TRegistryIniFile ini(store, kRoot, kKey);
    // Opening creates the key and with it the file and its directory.
    EXPECT_EQ(ReadWholeFile(StorePath()),
              "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quillbeck]\n\n");

    // A second, independent store object on the same path plays another running copy, with no
    // cache shared with the first.
    RegistryFile other(StorePath());
    TRegistryIniFile otherIni(other, kRoot, kKey);
    // Nothing is written yet, so the default 3 comes back.
    EXPECT_EQ(otherIni.ReadInteger("Options", "LeftGap", 3), 3);

    ini.WriteInteger("Options", "LeftGap", 17);
    ini.WriteBool("Options", "ShowDate", true);
    ini.WriteString("Common", "SkinsOrder", "AJ53LF9S");
    EXPECT_EQ(otherIni.ReadInteger("Options", "LeftGap", 3), 17);
    // Section and value are spelled in lower case here, so this passes only if lookups ignore
    // case.
    EXPECT_TRUE(otherIni.ReadBool("options", "showdate", false));
    EXPECT_EQ(otherIni.ReadString("Common", "SkinsOrder", ""), "AJ53LF9S");
    EXPECT_TRUE(otherIni.SectionExists("Common"));
    EXPECT_FALSE(otherIni.ValueExists("Common", "Left"));

    const std::string text = ReadWholeFile(StorePath());
    // Integers and bools are stored as quoted text, 17 as "17" and true as "1", not as dwords.
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Quillbeck\\Options]\n"
                        "\"LeftGap\"=\"17\"\n\"ShowDate\"=\"1\"\n"),
              std::string::npos)
        << text;

    // A delete through the second object is seen by the first one without reopening anything.
    otherIni.DeleteKey("Options", "LeftGap");
    EXPECT_FALSE(ini.ValueExists("Options", "LeftGap"));
    // No temporary file is left behind.
    int files = 0;
    // Any entry in the store's directory whose name contains "tmp" counts as a leftover and fails
    // the test.
    for (const auto& e : std::filesystem::directory_iterator(dir / "quillbeck"))
        files += e.path().filename().string().find("tmp") != std::string::npos;
    EXPECT_EQ(files, 0);
}

TEST_F(RegistryFileTest, IntegersReadAsTheSettingsWriteThem) {
    struct Case {
        const char* stored;
        std::int32_t expected;
    };
    // Accepted: decimal with one optional sign, or 0x/0X hex whose value fits 32 bits, leading
    // zeros allowed, with 0xFFFFFFFF reading as -1. Everything else gives the default 99: empty
    // text, spaces, signs after 0x, "$" prefixes, and decimals past the int32 range such as
    // 2147483648.
    const Case cases[] = {
        {"42", 42},
        {"-5", -5},
        {"+5", 5},
        {"0x10", 16},
        {"0X1f", 31},
        {"0xFFFFFFFF", -1},
        {"0x", 99},
        {"0x1FFFFFFFF", 99},
        {"0x0000000010", 16},
        {"0x000000000", 0},
        {"0x-1", 99},
        {"0x+1", 99},
        {"0xg", 99},
        {"", 99},
        {"abc", 99},
        {"12abc", 99},
        {" 5", 99},
        {"5 ", 99},
        {"2147483647", 2147483647},
        {"2147483648", 99},
        {"-2147483648", -2147483647 - 1},
        {"--1", 99},
        {"+-1", 99},
        {"$10", 99},
    };
    RegistryFile store(StorePath());
    TRegistryIniFile ini(store, kRoot, kKey);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case overwrites the same value, so each read sees only that case's text.
        ini.WriteString("Options", "N", c.stored);
        EXPECT_EQ(ini.ReadInteger("Options", "N", 99), c.expected);
    }
    // A dword written by hand reads as its number too.
    ini.Registry().WriteValueIn("Options", "D", RegistryValue::Dword(0x20));
    EXPECT_EQ(ini.ReadInteger("Options", "D", 99), 32);
}

TEST_F(RegistryFileTest, ReadingTextOfAnotherTypeIsAnError) {
    RegistryFile store(StorePath());
    TRegistryIniFile ini(store, kRoot, kKey);
    // The two values are written below the wrapper so that their types differ from what the
    // wrapper itself would store.
    ini.Registry().WriteValueIn("Options", "CurrentSkin", RegistryValue::Dword(1));
    ini.Registry().WriteValueIn("Options", "Blob", RegistryValue{kRegBinary, "x", 0});
    try {
        // A dword is not text: reading it as a string throws rather than converting the number.
        ini.ReadString("Options", "CurrentSkin", "");
        FAIL() << "no exception";
    } catch (const ERegistryException& e) {
        EXPECT_STREQ(e.what(), "Invalid data type for 'CurrentSkin'");
    }
    EXPECT_THROW(ini.ReadInteger("Options", "Blob", 0), ERegistryException);
    // A missing value is no error; only a present value of the wrong type throws.
    EXPECT_EQ(ini.ReadString("Options", "Missing", "dflt"), "dflt");
}

TEST_F(RegistryFileTest, WriteFailuresCarryTheRegistryTexts) {
    // The 50 ms duration lets the store give up on a held lock quickly; each write below is
    // expected to return with an exception rather than block.
    RegistryFile store(StorePath(), std::chrono::milliseconds(50));
    TRegistryIniFile ini(store, kRoot, kKey);
    // Stores "0" first, so the final ReadBool shows that the failed write of true left no trace in
    // memory either.
    ini.WriteString("Options", "ShowDate", "0");
    // Another holder keeps the lock, so nothing can be stored. Running as root, permissions
    // would not stop the write.
    FileLock other(dir / "quillbeck");
    ASSERT_TRUE(other.Locked());
    const std::string before = ReadWholeFile(StorePath());
    // Runs one write and returns its exception text, also checking that a detail is attached; "no
    // exception" makes a missing throw visible in the comparison.
    auto message = [&](auto write) -> std::string {
        try {
            write();
        } catch (const ERegistryException& e) {
            EXPECT_FALSE(e.Detail().empty());
            return e.what();
        }
        return "no exception";
    };
    EXPECT_EQ(message([&] { ini.WriteBool("Options", "ShowDate", true); }),
              "Failed to set data for 'ShowDate'");
    // "Common" has no key yet, so the failure is reported at key creation and names the key, not
    // the value.
    EXPECT_EQ(message([&] { ini.WriteInteger("Common", "Left", 5); }),
              "Failed to create key Common");
    // The name with a line break is quoted verbatim in the message.
    EXPECT_EQ(message([&] { ini.WriteString("Options", "Bad\nName", "x"); }),
              "Failed to set data for 'Bad\nName'");
    // The file and the value in memory both keep the state from before the lock was taken.
    EXPECT_EQ(ReadWholeFile(StorePath()), before);
    EXPECT_FALSE(ini.ReadBool("Options", "ShowDate", true));
}

TEST_F(RegistryFileTest, BinaryStoreIsMovedAsideOnceAndDefaultsUsed) {
    constexpr char kGarbage[] = "\x7f"
                                "ELF\x02\x01\x01\0\0\0this is not a registry file\n";
    // Built with the array's size minus its terminator, so the embedded zero bytes stay in the
    // string.
    const std::string garbage(kGarbage, sizeof kGarbage - 1);
    dir.Write("quillbeck/user.reg", garbage);
    RegistryFile store(StorePath());
    // Stderr is captured across opening and reading to prove the store prints nothing itself.
    testing::internal::CaptureStderr();
    TRegistryIniFile ini(store, kRoot, kKey);
    // Two reads yet one notice below: the unreadable file is moved aside only once.
    EXPECT_EQ(ini.ReadInteger("Options", "LeftGap", 3), 3);
    EXPECT_EQ(ini.ReadInteger("Options", "TopGap", 3), 3);
    const std::string said = testing::internal::GetCapturedStderr();

    ASSERT_FALSE(store.MovedAsidePath().empty());
    EXPECT_EQ(ReadWholeFile(store.MovedAsidePath()), garbage);
    EXPECT_NE(store.MovedAsidePath().find("user.reg.broken-"), std::string::npos);
    // The moved file's settings were not loaded, and the store reports that.
    EXPECT_TRUE(store.StoredDataUnread());
    // The user is told once, with the copy's name and the reason said once, through the
    // program's one report channel: the store itself prints nothing.
    EXPECT_EQ(said, "");
    const std::vector<StoreNotice> notices = store.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, StoreNotice::Kind::MovedAside);
    EXPECT_EQ(notices[0].path, StorePath());
    EXPECT_EQ(notices[0].movedTo, store.MovedAsidePath());
    EXPECT_EQ(notices[0].reason, "binary data");
    // TakeNotices hands each notice out once; a second call finds none.
    EXPECT_TRUE(store.TakeNotices().empty());

    // The first write after the move produces a file that parses, and the moved copy is left as it
    // was.
    ini.WriteInteger("Options", "LeftGap", 9);
    EXPECT_TRUE(ParseRegistryText(ReadWholeFile(StorePath())).Ok());
    EXPECT_EQ(ReadWholeFile(store.MovedAsidePath()), garbage);
}

TEST_F(RegistryFileTest, StrayControlBytesKeepTheFileAndTheOtherSettings) {
    // A zero in a name and a \x01 in a value: two unread lines, not a file of binary data.
    const std::string zeroInName("\"Left\0Gap\"=\"5\"", 13);
    const std::string text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quillbeck\\Options]\n" +
                             zeroInName + "\n\"TopGap\"=\"7\"\n\"CurrentSkin\"=\"/a\x01b\"\n";
    dir.Write("quillbeck/user.reg", text);
    RegistryFile store(StorePath());
    TRegistryIniFile ini(store, kRoot, kKey);
    EXPECT_EQ(ini.ReadInteger("Options", "TopGap", 3), 7);
    EXPECT_TRUE(store.MovedAsidePath().empty());
    EXPECT_FALSE(store.StoredDataUnread());
    const std::vector<StoreNotice> notices = store.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, StoreNotice::Kind::LinesUnread);
    EXPECT_EQ(notices[0].path, StorePath());
    EXPECT_EQ(notices[0].lines, (std::vector<std::size_t>{4, 6}));
    EXPECT_EQ(notices[0].lineCount, 2u);
    // Rewriting the file after a change keeps both unread lines byte for byte.
    ini.WriteInteger("Options", "LeftGap", 9);
    const std::string after = ReadWholeFile(StorePath());
    EXPECT_NE(after.find(zeroInName), std::string::npos);
    EXPECT_NE(after.find("\"CurrentSkin\"=\"/a\x01b\""), std::string::npos);
}

TEST_F(RegistryFileTest, ReadOnlyStoreIsLeftAsItStandsAndToldOnce) {
    const std::string before = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quillbeck\\Options]\n"
                               "\"TopGap\"=\"7\"\n";
    dir.Write("quillbeck/user.reg", before);
    // The file is made read-only before the store opens it.
    chmod(StorePath().c_str(), 0444);
    RegistryFile store(StorePath());
    TRegistryIniFile ini(store, kRoot, kKey);
    EXPECT_EQ(ini.ReadInteger("Options", "TopGap", 3), 7);
    // Changing an existing value and adding a new one both fail.
    EXPECT_THROW(ini.WriteInteger("Options", "TopGap", 8), ERegistryException);
    EXPECT_THROW(ini.WriteInteger("Options", "LeftGap", 8), ERegistryException);
    EXPECT_EQ(ReadWholeFile(StorePath()), before);
    struct stat st {};
    ASSERT_EQ(stat(StorePath().c_str(), &st), 0);
    // The store leaves the mode bits as they were.
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    // Two failed writes yet one notice: the read-only state is reported once.
    const std::vector<StoreNotice> notices = store.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, StoreNotice::Kind::ReadOnly);
    EXPECT_EQ(notices[0].path, StorePath());
}

// A batch is one update of the file: the lock is held throughout, its writes see each other,
// and the file is written once at the end, with all of them or none.
TEST_F(RegistryFileTest, BatchIsOneLockedUpdateAllOrNothing) {
    RegistryFile store(StorePath());
    TRegistryIniFile ini(store, kRoot, kKey);
    ini.WriteInteger("Options", "LeftGap", 1);
    const std::string before = ReadWholeFile(StorePath());
    std::string otherCopy = "not run";
    const std::string error = store.Batch([&] {
        ini.WriteInteger("Options", "LeftGap", 5);
        EXPECT_EQ(ini.ReadInteger("Options", "LeftGap", 3), 5);
        // Inside the batch the file still holds what it held before the batch.
        EXPECT_EQ(ReadWholeFile(StorePath()), before) << "written before the batch ended";
        // A second store on the same path tries an update that changes nothing; with the lock held
        // by the batch, it is expected to give up within 50 ms and return a non-empty error.
        RegistryFile other(StorePath(), std::chrono::milliseconds(50));
        otherCopy = other.Update([](RegistryData&) { return true; });
        ini.WriteInteger("Options", "TopGap", 6);
    });
    // An empty string means the batch was written.
    EXPECT_EQ(error, "");
    EXPECT_NE(otherCopy, "") << "another copy wrote during the batch";
    RegistryFile reader(StorePath());
    TRegistryIniFile again(reader, kRoot, kKey);
    EXPECT_EQ(again.ReadInteger("Options", "LeftGap", 3), 5);
    EXPECT_EQ(again.ReadInteger("Options", "TopGap", 3), 6);

    const std::string stored = ReadWholeFile(StorePath());
    // The exception passes out of Batch; the file is untouched, and the value in memory falls back
    // to the stored 5, dropping the 7.
    EXPECT_THROW(store.Batch([&] {
        ini.WriteInteger("Options", "LeftGap", 7);
        throw std::runtime_error("stopped half-way");
    }),
                 std::runtime_error);
    EXPECT_EQ(ReadWholeFile(StorePath()), stored);
    EXPECT_EQ(ini.ReadInteger("Options", "LeftGap", 3), 5);
}

TEST_F(RegistryFileTest, SymbolicLinkToTheStoreStaysALink) {
    const std::string real = dir.Write("dotfiles/user.reg", "REGEDIT4\n");
    std::filesystem::create_directories(dir / "quillbeck");
    // The store path is a link into another directory; the write must go through it rather than
    // replace it with a plain file.
    std::filesystem::create_symlink(real, StorePath());
    RegistryFile store(StorePath());
    TRegistryIniFile ini(store, kRoot, kKey);
    ini.WriteString("Options", "CurrentSkin", "/skins/a/");
    EXPECT_TRUE(std::filesystem::is_symlink(StorePath()));
    EXPECT_NE(ReadWholeFile(real).find("/skins/a/"), std::string::npos);
}

TEST_F(RegistryFileTest, KeysOpenRelativeOrFromTheRoot) {
    RegistryFile store(StorePath());
    TRegistry reg(store, "HKEY_LOCAL_MACHINE");
    // Opening without create fails on a missing key and leaves no file behind.
    EXPECT_FALSE(reg.OpenKey("SOFTWARE\\Classes\\Lumora.File\\DefaultIcon", false));
    EXPECT_FALSE(std::filesystem::exists(StorePath()));
    ASSERT_TRUE(reg.OpenKey("SOFTWARE\\Classes", true));
    // Without a leading backslash the path is taken from the key already open.
    ASSERT_TRUE(reg.OpenKey("Lumora.File\\DefaultIcon", true));
    EXPECT_EQ(reg.CurrentPath(), "SOFTWARE\\Classes\\Lumora.File\\DefaultIcon");
    // The empty name is the key's default value, written as "@" in the file.
    reg.WriteString("", "/opt/player/player,0");
    reg.WriteInteger("Count", -2);
    EXPECT_EQ(reg.ReadInteger("Count"), -2);
    // Unlike the ini wrapper, this one has no default: a missing value throws.
    EXPECT_THROW(reg.ReadInteger("Missing"), ERegistryException);
    // An empty path part, two backslashes in a row, is refused even with create.
    EXPECT_FALSE(reg.OpenKey("a\\\\b", true));

    TRegistry again(store, "HKEY_LOCAL_MACHINE");
    // A leading backslash starts from the root; lower case finds the keys created in mixed case.
    ASSERT_TRUE(again.OpenKey("\\software\\classes\\lumora.file\\defaulticon", false));
    EXPECT_EQ(again.ReadString(""), "/opt/player/player,0");
    // DeleteValue reports whether there was something to delete: true once, then false.
    EXPECT_TRUE(again.DeleteValue("count"));
    EXPECT_FALSE(again.DeleteValue("count"));
    // The file keeps the spelling used when the key was created, not the lower case used to reopen
    // it.
    EXPECT_NE(ReadWholeFile(StorePath())
                  .find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Lumora.File"
                        "\\DefaultIcon]\n@=\"/opt/player/player,0\"\n"),
              std::string::npos);
}

} // namespace
} // namespace lumora
