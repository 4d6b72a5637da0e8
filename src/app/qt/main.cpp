// The clock's entry point: one main window, no taskbar button, ended by closing that window.
#include "DesktopFonts.h"
#include "EnvironmentLanguage.h"
#include "ErrorReport.h"
#include "LumoraApplication.h"
#include "ProgramIcon.h"
#include "SettingsStore.h"
#include "SignalCloser.h"
#include "TMainForm.h"
#include "Texts.h"
#include "ToolkitTranslation.h"

#include <QByteArray>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// --version and --help are answered before any display is opened; every other argument is left
// to Qt (-platform, -display, ...).
bool AnswerInformationOption(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("lumora-clock %s\n", LUMORA_VERSION);
            return true;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("Usage: lumora-clock [--version] [--help] [Qt options]\n"
                        "A skinned desktop clock that stays on top of all windows.\n"
                        "See lumora-clock(1).\n");
            return true;
        }
    }
    return false;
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
    if (AnswerInformationOption(argc, argv))
        return 0;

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
    lumora::LumoraApplication app(argc, argv);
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

    // The settings outlive the main window, whose end saves them.
    lumora::SettingsStore settings(lumora::SettingsPlaces::ForCurrentUser());
    const lumora::SystemTimeSource time;
    std::unique_ptr<lumora::TMainForm> form;
    std::unique_ptr<lumora::SignalCloser> closer;
    try {
        form = std::make_unique<lumora::TMainForm>(settings, time);
        // SIGTERM, SIGINT and SIGHUP end the program the way its exit menu item does, but with
        // nobody there to close a message box.
        closer = std::make_unique<lumora::SignalCloser>([&form] {
            lumora::SetUnattended();
            if (form)
                form->close();
        });
        QObject::connect(&app, &QGuiApplication::commitDataRequest,
                         [] { lumora::SetUnattended(); });
        form->show();
        // What the settings files said at start-up (a line that could not be read, a file
        // moved aside) is shown once the clock is up.
        QTimer::singleShot(0, &app, [&settings] {
            for (const std::string& notice : settings.TakeNotices())
                lumora::ShowNotice(QString::fromStdString(notice));
        });
    } catch (...) {
        lumora::ShowException(std::current_exception());
        if (!form)
            return 1;
    }
    const int rc = QApplication::exec();
    form.reset();
    return rc;
}
