// The settings store and the autostart entry against the real registry (Wine's, in the test
// run's prefix): each test works under a scratch key of its own, removed afterwards.

#include "WindowsRegistry.h"
#include "RegistryError.h"
#include "RegistryIniFile.h"
#include "RunKeyAutostart.h"
#include "SettingsStore.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <stdexcept>
#include <string>

namespace lumora {
namespace {

// A fresh key under HKEY_CURRENT_USER\Software for one test, and its removal.
class ScratchKey {
public:
    // The process id and a per-process counter keep scratch keys apart across runs and within one
    // test; a stale key of the same name is deleted first.
    ScratchKey() {
        path_ = L"Software\\LumoraTest-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(counter_++);
        RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
        RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key_, nullptr);
    }
    ~ScratchKey() {
        // Open handles are closed before the key tree is deleted.
        for (HKEY sub : subs_)
            RegCloseKey(sub);
        RegCloseKey(key_);
        RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
        // Deleting the key itself after its tree leaves nothing of the scratch key behind.
        RegDeleteKeyW(HKEY_CURRENT_USER, path_.c_str());
    }
    HKEY Key() const { return key_; }
    // Narrows each wide character as is, which keeps this path unchanged since it holds only ASCII
    // letters, digits, "-" and "\".
    std::string Path() const { return std::string(path_.begin(), path_.end()); }
    // A subkey opened (created) for use as a root of its own.
    HKEY Sub(const wchar_t* name) {
        HKEY sub = nullptr;
        RegCreateKeyExW(key_, name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr);
        // The handle is kept so the destructor closes it, while callers pass it to the code under
        // test as a root of its own.
        subs_.push_back(sub);
        return sub;
    }

private:
    // Shared by all scratch keys of the process, so two in one test get different names.
    static inline int counter_ = 0;
    std::wstring path_;
    HKEY key_ = nullptr;
    std::vector<HKEY> subs_;
};

// The type and text of a value as the system has it.
struct Stored {
    DWORD type = 0;
    std::wstring text;
    DWORD number = 0;
    bool found = false;
};

Stored Query(HKEY root, const std::wstring& key, const wchar_t* name) {
    Stored stored;
    BYTE data[4096] = {};
    // Two bytes are held back and the buffer is zero-filled, so a REG_SZ stored without its
    // terminator still ends in a wide null when read as text.
    DWORD size = sizeof data - 2;
    // RRF_RT_ANY accepts every type so the test can check the type itself; RRF_NOEXPAND returns
    // expandable strings as stored.
    if (RegGetValueW(root, key.c_str(), name, RRF_RT_ANY | RRF_NOEXPAND, &stored.type, data,
                     &size) != ERROR_SUCCESS)
        return stored;
    stored.found = true;
    if (stored.type == REG_SZ)
        stored.text = reinterpret_cast<const wchar_t*>(data);
    if (stored.type == REG_DWORD)
        stored.number = *reinterpret_cast<const DWORD*>(data);
    return stored;
}

// Widens each byte to one wide character, which keeps ASCII text such as the scratch paths
// unchanged.
std::wstring W(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(WindowsRegistryTest, TextsIntegersAndBooleansAreStoredAsRegSz) {
    ScratchKey scratch;
    WindowsRegistry backend(HKEY_CURRENT_USER, "HKEY_CURRENT_USER", {scratch.Path()});
    TRegistryIniFile ini(backend, "HKEY_CURRENT_USER", scratch.Path());
    ini.WriteString("Options", "CurrentSkin", "C:\\Скины\\Ночь\\");
    // Integers and booleans are stored as text too: 31 becomes "31" and true becomes "1", both
    // REG_SZ, as checked below.
    ini.WriteInteger("Options", "LeftGap", 31);
    ini.WriteBool("Options", "ShowDate", true);

    const std::wstring options = W(scratch.Path()) + L"\\Options";
    const Stored skin = Query(HKEY_CURRENT_USER, options, L"CurrentSkin");
    EXPECT_EQ(skin.type, static_cast<DWORD>(REG_SZ));
    // Spelled as escapes, the expected text does not depend on how the source file's wide literals
    // are read.
    EXPECT_EQ(skin.text, L"C:\\\x0421\x043a\x0438\x043d\x044b\\\x041d\x043e\x0447\x044c\\");
    const Stored gap = Query(HKEY_CURRENT_USER, options, L"LeftGap");
    EXPECT_EQ(gap.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(gap.text, L"31");
    EXPECT_EQ(Query(HKEY_CURRENT_USER, options, L"ShowDate").text, L"1");

    // A second store object reads what the first wrote, from the registry itself.
    WindowsRegistry again(HKEY_CURRENT_USER, "HKEY_CURRENT_USER", {scratch.Path()});
    TRegistryIniFile reread(again, "HKEY_CURRENT_USER", scratch.Path());
    EXPECT_EQ(reread.ReadString("Options", "CurrentSkin", ""), "C:\\Скины\\Ночь\\");
    EXPECT_EQ(reread.ReadInteger("Options", "LeftGap", 0), 31);
    EXPECT_TRUE(reread.ReadBool("Options", "ShowDate", false));

    // Deleting one value leaves the other values of the section in place.
    ini.DeleteKey("Options", "LeftGap");
    EXPECT_FALSE(Query(HKEY_CURRENT_USER, options, L"LeftGap").found);
    EXPECT_TRUE(Query(HKEY_CURRENT_USER, options, L"CurrentSkin").found);
}

TEST(WindowsRegistryTest, ValuesOfOtherTypesReadAsTheStoreReadsThem) {
    ScratchKey scratch;
    HKEY options = scratch.Sub(L"Options");
    // Values of other types are written with the raw API, past the store, to see how the store
    // reads them.
    const DWORD number = 42;
    RegSetValueExW(options, L"Dword", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                   sizeof number);
    const BYTE bytes[] = {1, 2, 3};
    RegSetValueExW(options, L"Binary", 0, REG_BINARY, bytes, sizeof bytes);
    const wchar_t hex[] = L"0x10";
    RegSetValueExW(options, L"Hex", 0, REG_SZ, reinterpret_cast<const BYTE*>(hex), sizeof hex);

    WindowsRegistry backend(HKEY_CURRENT_USER, "HKEY_CURRENT_USER", {scratch.Path()});
    TRegistryIniFile ini(backend, "HKEY_CURRENT_USER", scratch.Path());
    // A REG_DWORD reads as its number.
    EXPECT_EQ(ini.ReadInteger("Options", "Dword", 0), 42);
    // Hex notation in a REG_SZ is accepted: "0x10" reads as 16.
    EXPECT_EQ(ini.ReadInteger("Options", "Hex", 0), 16);
    EXPECT_EQ(ini.ReadString("Options", "Missing", "default"), "default");
    try {
        (void)ini.ReadString("Options", "Binary", "");
        FAIL() << "a binary value read as text must fail";
    } catch (const ERegistryException& e) {
        // The store refuses REG_BINARY as text with this message rather than giving the default.
        EXPECT_STREQ(e.what(), "Invalid data type for 'Binary'");
    }
    // A rewrite of one value leaves the others as they were, types included.
    ini.WriteString("Options", "Other", "x");
    const std::wstring path = W(scratch.Path()) + L"\\Options";
    // Both checks read the registry itself through Query, not the store's view.
    EXPECT_EQ(Query(HKEY_CURRENT_USER, path, L"Binary").type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(Query(HKEY_CURRENT_USER, path, L"Dword").number, 42u);
}

TEST(WindowsRegistryTest, ABatchStoresAllOfItsUpdatesOrNone) {
    ScratchKey scratch;
    WindowsRegistry backend(HKEY_CURRENT_USER, "HKEY_CURRENT_USER", {scratch.Path()});
    TRegistryIniFile ini(backend, "HKEY_CURRENT_USER", scratch.Path());
    const std::wstring options = W(scratch.Path()) + L"\\Options";

    // The updates see each other at once and reach the registry together at the end.
    const std::string stored = backend.Batch([&] {
        // Inside the batch the write is visible to reads through the store but not yet in the
        // registry.
        ini.WriteString("Options", "CurrentSkin", "Night");
        EXPECT_EQ(ini.ReadString("Options", "CurrentSkin", ""), "Night");
        EXPECT_FALSE(Query(HKEY_CURRENT_USER, options, L"CurrentSkin").found);
        // A nested batch does not commit on its own: its write waits for the outer batch to end.
        backend.Batch([&] { ini.WriteInteger("Options", "LeftGap", 7); });
        EXPECT_FALSE(Query(HKEY_CURRENT_USER, options, L"LeftGap").found);
    });
    // An empty string means every update of the batch was stored.
    EXPECT_EQ(stored, "");
    EXPECT_EQ(Query(HKEY_CURRENT_USER, options, L"CurrentSkin").text, L"Night");
    EXPECT_EQ(Query(HKEY_CURRENT_USER, options, L"LeftGap").text, L"7");

    // One update the registry cannot take fails the whole batch: none of it is written.
    const std::string refused = backend.Batch([&] {
        ini.WriteString("Options", "CurrentSkin", "Day");
        ini.WriteInteger("Options", "TopGap", 9);
        // A value under HKEY_LOCAL_MACHINE lies outside this backend's root, so it is the update
        // the registry cannot take.
        backend.Update([](RegistryData& data) {
            data.SetValue("HKEY_LOCAL_MACHINE\\Elsewhere", "x", RegistryValue::Text("y"));
            return true;
        });
    });
    // A refused batch gives a nonempty message instead of throwing.
    EXPECT_NE(refused, "");
    // CurrentSkin keeps the value of the first batch: Night, not Day.
    EXPECT_EQ(Query(HKEY_CURRENT_USER, options, L"CurrentSkin").text, L"Night");
    EXPECT_FALSE(Query(HKEY_CURRENT_USER, options, L"TopGap").found);

    // A body that throws stores nothing, and the exception passes on.
    EXPECT_THROW(backend.Batch([&] {
        ini.WriteInteger("Options", "TopGap", 9);
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_FALSE(Query(HKEY_CURRENT_USER, options, L"TopGap").found);
    // The store's own view also dropped both failed batches: CurrentSkin still reads Night.
    EXPECT_EQ(ini.ReadString("Options", "CurrentSkin", ""), "Night");
}

TEST(WindowsRegistryTest, AFailedWriteGivesTheRegistryLayersText) {
    // A root handle that names no key: every create fails as on a key without write access.
    const HKEY broken = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x7FFF0000));
    // The store is told it writes HKEY_CURRENT_USER while the handle is the invalid one, so only
    // the handle causes the failure.
    WindowsRegistry backend(broken, "HKEY_CURRENT_USER", {"Software\\Quillbeck"});
    TRegistryIniFile ini(backend, "HKEY_CURRENT_USER", "Software\\Quillbeck");
    try {
        ini.WriteString("Options", "CurrentSkin", "x");
        FAIL() << "the write must fail";
    } catch (const ERegistryException& e) {
        // The message names the section whose key could not be created; Detail must carry further
        // text from the registry layer.
        EXPECT_STREQ(e.what(), "Failed to create key Options");
        EXPECT_FALSE(e.Detail().empty());
    }
}

TEST(WindowsRegistryTest, FirstLoadStoresTheReReadOptionsClamped) {
    ScratchKey scratch;
    // The store's user and machine roots are subkeys of the scratch key, so the store works only
    // there.
    HKEY root = scratch.Sub(L"user");
    HKEY options = nullptr;
    RegCreateKeyExW(root, L"Software\\Quillbeck\\Options", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                    &options, nullptr);
    // LeftGap 500 is above its range and SelectSkinMethod 0 below it; loading clamps them to 200
    // and 1, as checked below.
    const wchar_t big[] = L"500";
    RegSetValueExW(options, L"LeftGap", 0, REG_SZ, reinterpret_cast<const BYTE*>(big), sizeof big);
    const wchar_t zero[] = L"0";
    RegSetValueExW(options, L"SelectSkinMethod", 0, REG_SZ, reinterpret_cast<const BYTE*>(zero),
                   sizeof zero);
    RegCloseKey(options);

    WindowsRegistry user(root, "HKEY_CURRENT_USER",
                         std::vector<std::string>{"Software\\Quillbeck"});
    WindowsRegistry machine(scratch.Sub(L"machine"), "HKEY_LOCAL_MACHINE",
                            std::vector<std::string>{});
    RunKeyAutostart autostart(scratch.Sub(L"run-user"), scratch.Sub(L"run-machine"));
    // ProgramPlaces is default-built; the backends are the two scratch roots and an autostart on
    // two scratch run keys.
    SettingsStore store(ProgramPlaces{}, SettingsBackends{user, machine, autostart});
    store.LoadSettings();
    EXPECT_EQ(store.LeftGap().Value, 200);
    EXPECT_EQ(store.SelectSkinMethod().Value, 1);
    const std::wstring path = L"Software\\Quillbeck\\Options";
    const struct {
        const wchar_t* name;
        const wchar_t* text;
    } stored[] = {{L"ShowDate", L"0"},        {L"PosDate", L"1"}, {L"LeftGap", L"200"},
                  {L"RightGap", L"3"},        {L"TopGap", L"3"},  {L"BottomGap", L"3"},
                  {L"SelectSkinMethod", L"1"}};
    // After the first load every option, defaults included, is back in the registry as REG_SZ
    // text, with the clamped values rather than those found.
    for (const auto& [name, text] : stored) {
        SCOPED_TRACE(std::string(name, name + wcslen(name)));
        const Stored value = Query(root, path, name);
        EXPECT_EQ(value.type, static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(value.text, text);
    }
    // The position is stored under Common as given: -5 and 700, with no clamping.
    store.SaveSettings(-5, 700);
    EXPECT_EQ(Query(root, L"Software\\Quillbeck\\Common", L"Left").text, L"-5");
    EXPECT_EQ(Query(root, L"Software\\Quillbeck\\Common", L"Top").text, L"700");
}

TEST(RunKeyAutostartTest, TheUsersRunValueHoldsTheQuotedPathAndTheMachinesGoes) {
    ScratchKey scratch;
    HKEY user = scratch.Sub(L"user");
    HKEY machine = scratch.Sub(L"machine");
    // The Run key path is the same under both roots; the machine's entry is put there by hand to
    // see Enable remove it.
    const std::wstring run(RunKeyAutostart::kRunKey);
    HKEY machineRun = nullptr;
    RegCreateKeyExW(machine, run.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &machineRun,
                    nullptr);
    const wchar_t old[] = L"C:\\Old\\lumora-clock.exe";
    RegSetValueExW(machineRun, L"Quillbeck", 0, REG_SZ, reinterpret_cast<const BYTE*>(old),
                   sizeof old);
    RegCloseKey(machineRun);

    RunKeyAutostart autostart(user, machine);
    // Enable returns an empty string on success; the stored path gets backslashes for the forward
    // slashes and is wrapped in quotes.
    EXPECT_EQ(autostart.Enable("C:/Program Files/Lumora Clock/lumora-clock.exe"), "");
    const Stored value = Query(user, run, L"Quillbeck");
    EXPECT_EQ(value.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(value.text, L"\"C:\\Program Files\\Lumora Clock\\lumora-clock.exe\"");
    // Enabling for the user also removes the machine's entry of the same name.
    EXPECT_FALSE(Query(machine, run, L"Quillbeck").found);

    // Disable removes the user's value.
    autostart.Disable();
    EXPECT_FALSE(Query(user, run, L"Quillbeck").found);
    // Removing again, with nothing there, is no error.
    autostart.Disable();
    EXPECT_FALSE(Query(user, run, L"Quillbeck").found);
}

} // namespace
} // namespace lumora
