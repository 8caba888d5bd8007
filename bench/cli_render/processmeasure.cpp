/*
 * Spawns a program with its output sent to files, waits for it and turns the kernel's accounting
 * into one measure. A failed spawn or wait returns the default measure, whose exit code of -1
 * makes ok() false.
 */
#include "processmeasure.h"

#include "../support/childmeasures.h"

#include <QElapsedTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <vector>

extern char **environ;

ProcessMeasure measureProcess(const QString &program, const QStringList &arguments, const QString &outFile,
                              const QString &errFile)
{
    ProcessMeasure m;
    QList<QByteArray> bytes{program.toLocal8Bit()};
    for (const QString &a : arguments)
        bytes << a.toLocal8Bit();
    // These pointers lead into the byte arrays, which must outlive the spawn; a null ends the
    // list.
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    const QByteArray out = outFile.toLocal8Bit(), err = errFile.toLocal8Bit();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return m;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return m;
    m.wallMs = timer.elapsed();
    // Microseconds are added before dividing: 0.6 ms user and 0.6 ms system give 1, not 0.
    m.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000LL
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
    m.peakKb = usage.ru_maxrss;
    // A program ended by a signal has no exit status and gets -1.
    m.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return m;
}

long ownPeakKilobytes()
{
    return BenchChild::peakKilobytes();
}
