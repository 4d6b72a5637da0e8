/*
 * Catches exceptions that escape event delivery and reports them. The text always goes to standard
 * error, then to a modal critical box unless one is already open. The re-entry flag sits at file
 * level and is shared by every call.
 */
#include "LumoraApplication.h"

#include "ProgramName.h"

#include <QMessageBox>

#include <cstdio>
#include <stdexcept>

namespace lumora {
namespace {

// box.exec runs a nested event loop; an exception thrown inside it comes back here and is then
// only printed.
bool showingException = false;

} // namespace

LumoraApplication::LumoraApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool LumoraApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The caught event counts as not handled, so false is returned.
        ShowException(std::current_exception());
    }
    return false;
}

QString LumoraApplication::ExceptionText(std::exception_ptr error) {
    try {
        // A null exception_ptr skips the rethrow and yields the fixed text.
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
    // Also on standard error, where a terminal or the session log keeps it.
    std::fprintf(stderr, "lumora-clock: %s\n", text.toUtf8().constData());
    // Without an application object there is no box, only the stderr line.
    if (showingException || qApp == nullptr)
        return;
    showingException = true;
    try {
        // The length is passed explicitly, since the string_view is not read as null-terminated.
        QMessageBox box(QMessageBox::Critical,
                        QString::fromUtf8(kProgramDisplayName.data(),
                                          static_cast<qsizetype>(kProgramDisplayName.size())),
                        text, QMessageBox::Ok);
        box.exec();
    } catch (...) {
        // Nothing may escape the handler of last resort.
    }
    // The flag is reset after the box closes, and also when exec throws.
    showingException = false;
}

} // namespace lumora
