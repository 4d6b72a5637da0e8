// lumora-clock.exe: the clock as a native Windows program.

#include "SettingsStore.h"
#include "TMainForm.h"

#include "FileSystem.h"
#include "RunKeyAutostart.h"
#include "Texts.h"
#include "UserLanguage.h"
#include "WideText.h"
#include "WindowGuard.h"
#include "WindowsRegistry.h"

#include <commctrl.h>
#include <windows.h>

#include <memory>
#include <string>

namespace {

std::string ForwardSlashes(std::wstring path) {
    for (wchar_t& c : path)
        if (c == L'\\')
            c = L'/';
    return lumora::Utf16ToUtf8(
        std::u16string_view(reinterpret_cast<const char16_t*>(path.data()), path.size()));
}

std::wstring Environment(const wchar_t* name) {
    std::wstring value(MAX_PATH, L'\0');
    const DWORD length =
        GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    if (length == 0 || length >= value.size())
        return {};
    value.resize(length);
    return value;
}

// The settings over the real registry and the Run key; the backends live beside the store
// they are handed to, and outlive it.
struct RegistrySettings {
    explicit RegistrySettings(lumora::ProgramPlaces places)
        : store(std::move(places), lumora::SettingsBackends{user, machine, autostart}) {}
    lumora::WindowsRegistry user{HKEY_CURRENT_USER, "HKEY_CURRENT_USER",
                                 std::vector<std::string>{"Software\\Quillbeck"}};
    lumora::WindowsRegistry machine{HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE",
                                    std::vector<std::string>{"SOFTWARE\\Classes\\Lumora.File"}};
    lumora::RunKeyAutostart autostart;
    lumora::SettingsStore store;
};

lumora::ProgramPlaces Places() {
    lumora::ProgramPlaces places;
    places.programFile = lumora::ExecutableFile();
    // Where SKINS cannot be made beside the program (a folder the user may not write).
    places.dataHome = ForwardSlashes(Environment(L"LOCALAPPDATA"));
    return places;
}

// Runs the messages and the minute waker until the main window has closed.
int MessageLoop(lumora::TMainForm& form) {
    for (;;) {
        const HANDLE wake = form.WakeHandle();
        const DWORD woke =
            MsgWaitForMultipleObjectsEx(1, &wake, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woke == WAIT_OBJECT_0)
            lumora::GuardWindowMessage(form.Handle(), [&] { form.Timer1Timer(); });
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                return static_cast<int>(msg.wParam);
            if (form.HandleDialogMessage(msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    lumora::SetTextLanguage(lumora::LanguageFromUserInterface());
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    try {
        static const lumora::SystemTimeSource time;
        RegistrySettings settings(Places());
        lumora::TMainForm form(settings.store, time);
        form.Show();
        return MessageLoop(form);
    } catch (...) {
        lumora::ShowErrorBox(nullptr, std::current_exception());
        return 1;
    }
}
