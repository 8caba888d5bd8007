#pragma once

// What each benchmark's child process reports about itself, and the medians the parent
// compares. Header only: the bench folder builds each subfolder with a CMakeLists.txt.

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QStringList>

#include <cstdio>

#include <sys/resource.h>

#include <algorithm>
#include <vector>

namespace BenchChild {
// The high-water mark of this program's own memory. getrusage's maximum is no use in a
// child: Linux carries the parent's resident size over the exec into it.
inline long peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines)
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// The processor time this program has used: other work on a shared machine stretches the
// wall clock, much less this.
inline long cpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000L + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

// Runs this program again with `args` and returns the `fields` words of its one line of
// output; empty (the reason on standard error) when it failed or said something else.
inline QList<QByteArray> runSelf(const QStringList &args, qsizetype fields)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), args);
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::fprintf(stderr, "%s run failed: %s\n", qPrintable(args.value(0)), child.readAllStandardError().constData());
        return {};
    }
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    return parts.size() == fields ? parts : QList<QByteArray>();
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? T() : values[values.size() / 2];
}
} // namespace BenchChild
