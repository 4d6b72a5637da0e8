// The clock's entry point: one main window, no taskbar button, ended by closing that window.
#include "CommandLine.h"
#include "DescriptorRoom.h"
#include "DesktopFonts.h"
#include "DisplayFailureGuard.h"
#include "EnvironmentLanguage.h"
#include "ErrorReport.h"
#include "FileSettingsStore.h"
#include "LumoraApplication.h"
#include "ProgramIcon.h"
#include "SignalCloser.h"
#include "StoreNoticeBox.h"
#include "TMainForm.h"
#include "Texts.h"
#include "ToolkitTranslation.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// What the clock may hold open at once, with room to spare: the display connection, the event
// loop's, timer's, zone watch's and signal pipe's descriptors, the settings files and their lock,
// the options window's folder monitors, and the files read while a skin or a font loads.
constexpr long kDescriptorsNeeded = 32;

// The command line is read before any display is opened: --version, --help and a usage error
// need none. Returns the exit status when the program is to end here.
std::optional<int> AnswerCommandLine(int argc, char** argv) {
    const lumora::CommandLine line =
        lumora::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
    case lumora::CommandLine::Action::kRun:
        return std::nullopt;
    case lumora::CommandLine::Action::kVersion:
        std::printf("lumora-clock %s\n", LUMORA_VERSION);
        return 0;
    case lumora::CommandLine::Action::kHelp:
        std::printf("%s\n"
                    "A skinned desktop clock that stays on top of all windows.\n"
                    "See lumora-clock(1).\n",
                    lumora::kClockUsage);
        return 0;
    case lumora::CommandLine::Action::kUsageError:
        break;
    }
    std::fprintf(stderr, "lumora-clock: %s\n%s\n", line.error.c_str(), lumora::kClockUsage);
    return 2;
}

// A Wayland compositor lets no client keep its window above the others or choose where it sits.
void WarnWhenOnWayland() {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        std::fprintf(stderr,
                     "lumora-clock: running on Wayland, where the window cannot stay on top of "
                     "other windows or keep its place; start it with DISPLAY set to use "
                     "XWayland for that.\n");
}

} // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> status = AnswerCommandLine(argc, argv))
        return *status;
    // Out of descriptors, the toolkit can hang for good while it paints; better not to start.
    if (const std::string lack = lumora::EnsureDescriptorRoom(kDescriptorsNeeded); !lack.empty()) {
        std::fprintf(stderr, "lumora-clock: %s\n", lack.c_str());
        return 1;
    }

    // Under Wayland the window could neither stay on top nor place itself: use X11 (XWayland)
    // whenever an X display is there and no platform was chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));

    // The clock wakes once a minute and does almost nothing; Qt's own event dispatcher costs
    // less per wake-up than the GLib one.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", QByteArrayLiteral("1"));
    // Every text the program shows is in one language, chosen once from the environment.
    const lumora::Language language = lumora::LanguageFromEnvironment();
    lumora::SetTextLanguage(language);
    // A display that cannot be opened ends the program with one line and status 1, not with the
    // toolkit's abort.
    lumora::DisplayFailureGuard displayGuard;
    lumora::LumoraApplication app(argc, argv);
    displayGuard.Opened();
    const std::unique_ptr<QTranslator> toolkitTexts = lumora::ToolkitTranslation(language);
    if (toolkitTexts)
        QCoreApplication::installTranslator(toolkitTexts.get());
    else if (language != lumora::Language::en)
        std::fprintf(stderr,
                     "lumora-clock: the toolkit's translation (qtbase_%s.qm, package "
                     "qt6-translations-l10n) is not installed; its dialogs stay in "
                     "English\n",
                     std::string(lumora::LanguageCode(language)).c_str());
    // Panels that show the tray icon over D-Bus read its title from the application's name. No
    // application display name is set: the toolkit would append it to every window title, and
    // window titles are exactly the captions.
    QApplication::setApplicationName(QStringLiteral("Lumora Clock"));
    QApplication::setDesktopFileName(QStringLiteral("lumora-clock"));
    QApplication::setWindowIcon(lumora::ProgramIcon());
    // A face named outright, so that the forms look the same whatever the desktop's default.
    QApplication::setFont(lumora::DesktopSansSerif(11));
    WarnWhenOnWayland();

    // SIGTERM, SIGINT and SIGHUP end the program the way its exit menu item does, but with
    // nobody there to close a message box. Installed before anything else, so that a signal
    // during the start-up (a message box waiting) ends the program too.
    std::unique_ptr<lumora::TMainForm> form;
    bool stopAsked = false;
    std::unique_ptr<lumora::SignalCloser> closer;
    try {
        closer = std::make_unique<lumora::SignalCloser>([&form, &stopAsked] {
            lumora::SetUnattended();
            stopAsked = true;
            if (form)
                form->close();
            // Whatever event loop runs now ends, a message box of the start-up included.
            QCoreApplication::exit(0);
        });
    } catch (const std::exception& error) {
        // The signals keep their default action, which ends the program without saving.
        std::fprintf(stderr, "lumora-clock: %s: a stop signal ends the clock without saving\n",
                     error.what());
    }
    QObject::connect(&app, &QGuiApplication::commitDataRequest, [] { lumora::SetUnattended(); });

    // The settings outlive the main window, whose end saves them.
    lumora::FileSettingsStore settings(lumora::SettingsPlaces::ForCurrentUser());
    const lumora::SystemTimeSource time;
    try {
        form = std::make_unique<lumora::TMainForm>(settings, time);
        form->show();
        // What the settings files said at start-up (a line that could not be read, a file
        // moved aside) is shown once the clock is up.
        QTimer::singleShot(0, &app,
                           [&settings] { lumora::ShowStoreNotices(settings.TakeNotices()); });
    } catch (...) {
        lumora::ShowException(std::current_exception());
        if (!form)
            return 1;
    }
    // A signal that came while a message box of the start-up waited has closed the window.
    const int rc = stopAsked ? 0 : QApplication::exec();
    form.reset();
    return rc;
}
