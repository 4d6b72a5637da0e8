#pragma once

#include <QApplication>

#include <exception>

namespace lumora {

// The clock's application object: the one place where an exception that escapes an event
// handler is caught, shown to the user in a message box, and the event loop goes on.
class LumoraApplication : public QApplication {
    Q_OBJECT
public:
    LumoraApplication(int& argc, char** argv);

    // Delivers `event` to `receiver`; an exception escaping the handler is shown through
    // ShowException and the event counts as not handled (false).
    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the message of `error` in a message box titled with the application's title and
    // returns when the user closes it; when unattended it is only written to standard error. An
    // exception raised while a message box is already open is written to standard error instead, so
    // a failing timer cannot stack up boxes.
    static void ShowException(std::exception_ptr error);

    // From now on errors go to standard error only: the exit under way was asked for by a
    // signal or the end of the session, with nobody to close a message box.
    static void SetUnattended(bool on = true);
    static bool Unattended();

    // Shows `text` once in a warning box (standard error only when unattended).
    static void ShowNotice(const QString& text);

    // The text shown for `error`: what() of a standard exception, otherwise a fixed text.
    static QString ExceptionText(std::exception_ptr error);
};

} // namespace lumora
