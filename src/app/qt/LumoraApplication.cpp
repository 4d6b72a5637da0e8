#include "LumoraApplication.h"

#include <QMessageBox>

#include <cstdio>
#include <stdexcept>

namespace lumora {
namespace {

bool showingException = false;

} // namespace

LumoraApplication::LumoraApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool LumoraApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(std::current_exception());
    }
    return false;
}

QString LumoraApplication::ExceptionText(std::exception_ptr error) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("Unknown exception");
}

void LumoraApplication::ShowException(std::exception_ptr error) {
    const QString text = ExceptionText(error);
    if (showingException || qApp == nullptr) {
        std::fprintf(stderr, "lumora-clock: %s\n", text.toUtf8().constData());
        return;
    }
    showingException = true;
    try {
        QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text,
                        QMessageBox::Ok);
        box.exec();
    } catch (...) {
        // Nothing may escape the handler of last resort.
    }
    showingException = false;
}

} // namespace lumora
