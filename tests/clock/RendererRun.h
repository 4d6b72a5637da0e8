#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace lumora::test {

// What one run of a program gave: its exit status (-1 when it did not end normally) and its
// output streams.
struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QJsonObject Json() const;
};

// Runs `program` with `args` and waits for it (at most 30 s: a program that takes longer is
// killed and the test fails).
ToolRun RunProgram(const QString& program, const QStringList& args);

// Runs the built lumora-clock-render with `args`.
ToolRun RunTool(const QStringList& args);

} // namespace lumora::test
