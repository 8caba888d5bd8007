#pragma once

#include <QString>
#include <QStringList>

// One program run as a process of its own, measured from outside: the wall clock from its
// start to its end, the processor time it used (all its threads) and its peak resident
// memory, as the kernel accounts them when it is reaped.
//
// The peak is the larger of the program's own and the resident high-water mark of the
// process that started it (Linux carries that one over the start), so the parent must
// stay smaller than what it measures: `ownPeakKilobytes` tells.
struct ProcessMeasure {
    qint64 wallMs = 0;
    qint64 cpuMs = 0;
    long peakKb = 0;
    int exitCode = -1;
    bool ok() const { return exitCode == 0; }
};

// Runs `program` with `arguments`, its output and errors into the files named (appended).
ProcessMeasure measureProcess(const QString &program, const QStringList &arguments, const QString &outFile,
                              const QString &errFile);
long ownPeakKilobytes();
