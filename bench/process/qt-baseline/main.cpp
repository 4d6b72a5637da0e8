// The smallest Qt 6 Widgets clock: a label showing the time, updated every second. The
// whole-process measurements compare the clock against it.
#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label;
    label.setWindowTitle(QStringLiteral("Qt Baseline Clock"));
    const auto update = [&label] {
        label.setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    };
    update();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &label, update);
    timer.start(1000);
    label.show();
    return app.exec();
}
