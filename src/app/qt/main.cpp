// The clock's entry point: one main window, no taskbar button, ended by closing that window.
#include "DesktopFonts.h"
#include "LumoraApplication.h"
#include "ProgramIcon.h"
#include "SettingsStore.h"
#include "SignalCloser.h"
#include "TMainForm.h"

#include <QByteArray>

#include <memory>

int main(int argc, char** argv) {
    // Under Wayland the window could neither stay on top nor place itself: use X11 (XWayland)
    // whenever an X display is there and no platform was chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));

    // The clock wakes once a second and does almost nothing; Qt's own event dispatcher costs
    // less per wake-up than the GLib one.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", QByteArrayLiteral("1"));
    lumora::LumoraApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lumora-clock"));
    // No application display name: the toolkit would append it to every window title. Window
    // titles are exactly the captions; the name people read is kProgramDisplayName.
    QApplication::setDesktopFileName(QStringLiteral("lumora-clock"));
    QApplication::setWindowIcon(lumora::ProgramIcon());
    // A face named outright, so that the forms look the same whatever the desktop's default.
    QApplication::setFont(lumora::DesktopSansSerif(11));

    // The settings outlive the main window, whose end saves them.
    lumora::SettingsStore settings(lumora::SettingsPlaces::ForCurrentUser());
    const lumora::SystemTimeSource time;
    std::unique_ptr<lumora::TMainForm> form;
    std::unique_ptr<lumora::SignalCloser> closer;
    try {
        form = std::make_unique<lumora::TMainForm>(settings, time);
        // SIGTERM and SIGINT end the program the way its exit menu item does.
        closer = std::make_unique<lumora::SignalCloser>([&form] {
            if (form)
                form->close();
        });
        form->show();
    } catch (...) {
        lumora::LumoraApplication::ShowException(std::current_exception());
        if (!form)
            return 1;
    }
    const int rc = QApplication::exec();
    form.reset();
    return rc;
}
