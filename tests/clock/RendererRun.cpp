/*
 * Runs a program as a child process through QProcess and gathers its exit status and both output
 * streams into a ToolRun. RunTool points this at the built renderer, and Json() reads standard
 * output as a JSON object.
 */
#include "RendererRun.h"

#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

namespace lumora::test {

QJsonObject ToolRun::Json() const {
    return QJsonDocument::fromJson(out).object();
}

ToolRun RunProgram(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    ToolRun run;
    // On timeout the child is killed and given 5 s to end, and the returned run keeps exitCode -1
    // and empty output.
    if (!process.waitForFinished(30'000)) {
        process.kill();
        process.waitForFinished(5'000);
        ADD_FAILURE() << "the renderer did not finish within 30 s";
        return run;
    }
    // A crash or a kill gives -1 instead of whatever exit code QProcess reports.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

ToolRun RunTool(const QStringList& args) {
    return RunProgram(QStringLiteral(LUMORA_RENDER_TOOL), args);
}

} // namespace lumora::test
