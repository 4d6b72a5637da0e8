// The clock's entry point: one main window, no taskbar button, ended by closing that window.
#include "LumoraApplication.h"
#include "SettingsStore.h"
#include "SignalCloser.h"
#include "TMainForm.h"

#include <QByteArray>
#include <QTimer>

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
    QApplication::setApplicationDisplayName(QStringLiteral("Lumora Clock"));
    QApplication::setDesktopFileName(QStringLiteral("lumora-clock"));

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
            lumora::LumoraApplication::SetUnattended();
            if (form)
                form->close();
        });
        QObject::connect(&app, &QGuiApplication::commitDataRequest,
                         [] { lumora::LumoraApplication::SetUnattended(); });
        form->show();
        // What the settings files said at start-up (a line that could not be read, a file
        // moved aside) is shown once the clock is up.
        QTimer::singleShot(0, &app, [&settings] {
            for (const std::string& notice : settings.TakeNotices())
                lumora::LumoraApplication::ShowNotice(QString::fromStdString(notice));
        });
    } catch (...) {
        lumora::LumoraApplication::ShowException(std::current_exception());
        if (!form)
            return 1;
    }
    const int rc = QApplication::exec();
    form.reset();
    return rc;
}
