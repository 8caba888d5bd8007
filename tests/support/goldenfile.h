#pragma once

// Golden-file comparison for page-model dumps. The golden files live in
// tests/<layer>/golden/<name>.txt (the engine's unless a layer is named); on a mismatch the actual text is written to
// <name>.actual in the test's build folder (beside its executable, never into the source
// tree) so that a reviewer can diff and, if right, copy it over. Setting
// QUILLON_UPDATE_GOLDEN=1 rewrites the golden files instead.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>

inline QString goldenFolder(const QString &layer = QStringLiteral("engine"))
{
    return QString::fromLocal8Bit(qgetenv("QUILLON_SOURCE_DIR")) + QStringLiteral("/tests/") + layer +
           QStringLiteral("/golden/");
}

// Empty when equal, otherwise a message naming the first differing line.
inline QString goldenMismatch(const QString &actual, const QString &name,
                              const QString &layer = QStringLiteral("engine"))
{
    const QString path = goldenFolder(layer) + name + QStringLiteral(".txt");
    const QString actualPath = QDir(QCoreApplication::applicationDirPath()).filePath(name + QStringLiteral(".actual"));
    if (qEnvironmentVariable("QUILLON_UPDATE_GOLDEN") == QLatin1String("1")) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(actual.toUtf8());
        QFile::remove(actualPath);
        return QString();
    }
    QFile f(path);
    const QString expected = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    if (expected == actual) {
        QFile::remove(actualPath);
        return QString();
    }
    QFile out(actualPath);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(actual.toUtf8());
    const QStringList e = expected.split(QLatin1Char('\n'));
    const QStringList a = actual.split(QLatin1Char('\n'));
    int line = 0;
    while (line < e.size() && line < a.size() && e[line] == a[line])
        ++line;
    return QStringLiteral("%1 differs from its golden file at line %2:\n expected: %3\n actual:   %4\n(see %5)")
        .arg(name).arg(line + 1).arg(line < e.size() ? e[line] : QStringLiteral("<end>"),
                                     line < a.size() ? a[line] : QStringLiteral("<end>"), actualPath);
}

#define COMPARE_WITH_GOLDEN(actual, name)                                                   \
    do {                                                                                    \
        const QString mismatch_ = goldenMismatch((actual), (name));                         \
        QVERIFY2(mismatch_.isEmpty(), qPrintable(mismatch_));                               \
    } while (false)
