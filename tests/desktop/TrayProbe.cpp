// A small program for the tray icon's X11 test: shows the built-in tray icon with a popup menu
// and reports on stdout, one line each, what happens to it.
#include "TRxTrayIcon.h"
#include "TrayIcons.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

void Report(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QString Rect(const QRect& r) {
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    QMenu menu;
    QAction* options = menu.addAction(QStringLiteral("&Параметры..."));
    QAction* exit = menu.addAction(QStringLiteral("&Выход"));
    menu.setDefaultAction(options);
    QObject::connect(options, &QAction::triggered, [] { Report(QStringLiteral("default-item")); });
    QObject::connect(exit, &QAction::triggered, [&app] {
        Report(QStringLiteral("exit"));
        app.quit();
    });
    QObject::connect(&menu, &QMenu::aboutToShow, [&menu, exit] {
        // The menu's place is known once it is on screen.
        QTimer::singleShot(100, &menu, [&menu, exit] {
            Report(QStringLiteral("menu ") + Rect(menu.geometry()) + QStringLiteral(" exit ") +
                   Rect(menu.actionGeometry(exit).translated(menu.geometry().topLeft())));
        });
    });

    lumora::TRxTrayIcon tray;
    tray.SetPopupMenu(&menu);
    tray.SetHint(QStringLiteral("понедельник, 7 декабря 2026 года|подробности"));
    tray.SetIcon(lumora::LumoraTrayIcon());
    QObject::connect(&tray, &lumora::TRxTrayIcon::clicked, [](Qt::MouseButton b, QPoint at) {
        Report(QStringLiteral("click %1 %2 %3")
                   .arg(b == Qt::LeftButton ? QStringLiteral("left") : QStringLiteral("right"))
                   .arg(at.x())
                   .arg(at.y()));
    });
    QObject::connect(&tray, &lumora::TRxTrayIcon::doubleClicked,
                     [] { Report(QStringLiteral("dblclick")); });

    // Reports the icon's place whenever it changes, and every tooltip that appears.
    QRect placed;
    QString lastTip;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (tray.Geometry() != placed) {
            placed = tray.Geometry();
            Report(QStringLiteral("geometry ") + Rect(placed));
        }
        QString tip;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->inherits("QTipLabel")) {
                tip = w->property("text").toString();
            }
        }
        if (tip != lastTip && !tip.isEmpty()) {
            Report(QStringLiteral("tooltip ") + tip);
        }
        lastTip = tip;
    });
    watch.start(20);
    return app.exec();
}
