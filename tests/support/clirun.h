#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// quillon-cli run as a user runs it, for the tests of report files on the command line.
// Exit code -1 when it did not finish within a minute; Qt's notes about the runtime
// folder are left out of what it wrote to stderr.
struct CliResult {
    int exitCode = -1;
    QString out, err;
};

inline CliResult RunCli(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    CliResult r;
    if (!p.waitForFinished(60000))
        return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    r.err.remove(QRegularExpression(QStringLiteral("QStandardPaths:[^\n]*\n")));
    return r;
}
