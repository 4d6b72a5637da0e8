// A gradient caption window for the X server test: the options window's shape (fixed border,
// icon, close button) at the position given as "--pos=X,Y". Prints a ready line with the
// caption's screen rectangle, the close button's centre and the caption colours, and "closed"
// when the window is closed.
#include "TGradientForm.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

QString Hex(const QColor& c) {
    return c.name(QColor::HexRgb);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QPoint pos(100, 200);
    for (const QString& arg : app.arguments())
        if (arg.startsWith(QStringLiteral("--pos="))) {
            const QStringList xy = arg.mid(6).split(QLatin1Char(','));
            if (xy.size() == 2)
                pos = QPoint(xy[0].toInt(), xy[1].toInt());
        }

    lumora::TGradientForm form(nullptr, lumora::bsSingle, lumora::biSystemMenu);
    form.setWindowTitle(QStringLiteral("Gradient Form Under Test"));
    form.SetClientSize(QSize(300, 200));
    form.move(pos);
    QObject::connect(&form, &QDialog::finished, [] {
        std::printf("closed\n");
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    form.show();

    QTimer::singleShot(300, &form, [&form, pos] {
        const QRect caption = form.CaptionRect().translated(pos);
        const lumora::Rect b = form.CaptionLayout().buttons.at(0).rect;
        const QPoint close =
            caption.topLeft() + QPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2);
        const QPalette& p = form.palette();
        std::printf("ready caption=%d,%d,%d,%d close=%d,%d active=%s inactive=%s\n", caption.x(),
                    caption.y(), caption.width(), caption.height(), close.x(), close.y(),
                    qPrintable(Hex(p.color(QPalette::Active, QPalette::Highlight))),
                    qPrintable(Hex(p.color(QPalette::Inactive, QPalette::Dark))));
        std::fflush(stdout);
    });
    return app.exec();
}
