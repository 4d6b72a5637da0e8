/*
 * Reports errors and notices on standard error and, unless unattended or without an application
 * object, in a modal message box. A file-level flag keeps ShowException from opening a second box
 * while one is open.
 */
#include "ErrorReport.h"

#include "QtText.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace lumora {
namespace {

bool showingException = false;
bool unattended = false;

} // namespace

QString ExceptionText(std::exception_ptr error) {
    try {
        // An empty pointer skips the rethrow and falls through to the fixed text.
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QtText(TextId::UnknownException);
}

void ShowException(std::exception_ptr error) {
    try {
        const QString text = ExceptionText(error);
        // Also on standard error, where a terminal or the session log keeps it.
        std::fprintf(stderr, "lumora-clock: %s\n", text.toUtf8().constData());
        if (showingException || unattended || qApp == nullptr)
            return;
        showingException = true;
        QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text,
                        QMessageBox::Ok);
        box.exec();
    } catch (...) {
        // The error handler itself must never fail.
    }
    showingException = false;
}

void ShowNotice(const QString& text) {
    std::fprintf(stderr, "lumora-clock: %s\n", text.toUtf8().constData());
    // qApp is null before the QApplication is built or after it is destroyed, and no box can be
    // shown then.
    if (unattended || qApp == nullptr)
        return;
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok);
    box.exec();
}

void SetUnattended(bool on) {
    unattended = on;
}

bool Unattended() {
    return unattended;
}

} // namespace lumora
