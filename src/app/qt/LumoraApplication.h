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
    // returns when the user closes it. An exception raised while a message box is already open
    // is written to standard error instead, so a failing timer cannot stack up boxes.
    static void ShowException(std::exception_ptr error);

    // The text shown for `error`: what() of a standard exception, otherwise a fixed text.
    static QString ExceptionText(std::exception_ptr error);
};

} // namespace lumora
