#pragma once

// Runs one of the build's helper programs as its own process, as a maintainer runs it, and
// gives back its exit status and its output lines.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace norvex::testing {

struct ToolRun {
    int status = -1;     // -1: it crashed or did not finish
    QStringList lines;   // stdout
    QStringList errors;  // stderr
};

inline ToolRun runTool(const QString& program, const QStringList& arguments, int timeoutMs,
                       const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    run.errors = QString::fromUtf8(process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    return run;
}

}  // namespace norvex::testing
