// The smallest Qt 6 Widgets clock that wakes once a minute: a label showing hours and minutes,
// updated by a single-shot timer aimed at the next minute boundary. The whole-process
// measurements show with it what an idle minute costs a Qt program that sleeps between the
// moments its face changes.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label;
    label.setWindowTitle(QStringLiteral("Qt Minute Baseline Clock"));
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    const auto update = [&label, &timer] {
        const QDateTime now = QDateTime::currentDateTime();
        label.setText(now.toString(QStringLiteral("HH:mm")));
        const qint64 intoMinute = now.toMSecsSinceEpoch() % 60'000;
        timer.start(static_cast<int>(60'000 - intoMinute));
    };
    QObject::connect(&timer, &QTimer::timeout, &label, update);
    update();
    label.show();
    return app.exec();
}
