/*
 * Queues every toolkit message until Opened is called. A fatal message is not queued: it prints
 * one line and ends the process instead. State lives in file-level variables, so only one guard
 * can be active; `held` being non-null marks the handler as installed. Opened puts the previous
 * handler back and then replays the queue through QMessageLogger.
 */
#include "DisplayFailureGuard.h"

#include <QByteArray>
#include <QMessageLogger>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace lumora {
namespace {

// A copy of one message, with the context's strings stored by value and null pointers turned into
// empty strings.
struct HeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
// Non-null only between construction and Opened.
std::unique_ptr<std::vector<HeldMessage>> held;

std::string FirstLine(const QString& text) {
    // Keeps only the first line, trimmed, so the ending stays on one line.
    return text.section(QLatin1Char('\n'), 0, 0).trimmed().toStdString();
}

// The one line said when the toolkit gives up: that no display could be opened, with the
// platform's own words ("could not connect to display :42") or what the environment lacks;
// any other failure of the toolkit's start in its own words.
std::string EndingLine(const QString& fatal) {
    // The environment is checked first, before any message text.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return "no display could be opened (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    // The held platform-layer messages that mention "display" come next, in the order they
    // arrived.
    for (const HeldMessage& m : *held)
        if (m.category.rfind("qt.qpa", 0) == 0 && m.text.contains(QLatin1String("display")))
            return "no display could be opened (" + FirstLine(m.text) + ")";
    if (fatal.contains(QLatin1String("platform plugin")))
        return "no display could be opened (" + FirstLine(fatal) + ")";
    return "the toolkit could not start: " + FirstLine(fatal);
}

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // The fatal message is printed in place of the toolkit's output and never reaches `held`.
        std::fprintf(stderr, "lumora-clock: %s\n", EndingLine(text).c_str());
        std::fflush(stderr);
        // Nothing has been set up that an orderly exit would have to undo.
        _exit(1);
    }
    // Null context fields become empty strings.
    held->push_back({type, context.file ? context.file : "", context.line,
                     context.function ? context.function : "",
                     context.category ? context.category : "", text});
}

void PassOn(const HeldMessage& m) {
    // Empty fields go back to null; an empty category becomes "default".
    const QMessageLogger logger(m.file.empty() ? nullptr : m.file.c_str(), m.line,
                                m.function.empty() ? nullptr : m.function.c_str(),
                                m.category.empty() ? "default" : m.category.c_str());
    const QByteArray text = m.text.toUtf8();
    switch (m.type) {
    case QtDebugMsg:
        logger.debug("%s", text.constData());
        break;
    case QtInfoMsg:
        logger.info("%s", text.constData());
        break;
    case QtWarningMsg:
        logger.warning("%s", text.constData());
        break;
    case QtCriticalMsg:
    // Fatal messages never reach `held`, since HoldOrEnd exits first. Mapping the type to critical
    // also keeps the replay from ending the program.
    case QtFatalMsg:
        logger.critical("%s", text.constData());
        break;
    }
}

} // namespace

DisplayFailureGuard::DisplayFailureGuard() {
    held = std::make_unique<std::vector<HeldMessage>>();
    // The replaced handler is kept so that Opened can reinstall it.
    previousHandler = qInstallMessageHandler(HoldOrEnd);
}

DisplayFailureGuard::~DisplayFailureGuard() {
    // Calling Opened here both restores the handler and replays the held messages.
    if (held)
        Opened();
}

void DisplayFailureGuard::Opened() {
    if (!held)
        return;
    // The previous handler must be back before the replay: otherwise each message would reach
    // HoldOrEnd, which would push it onto `held`, and `held` is null after the move below.
    qInstallMessageHandler(previousHandler);
    // Moving the queue out sets `held` to null, so a second Opened or the destructor afterwards
    // does nothing.
    const std::unique_ptr<std::vector<HeldMessage>> messages = std::move(held);
    for (const HeldMessage& m : *messages)
        PassOn(m);
}

} // namespace lumora
