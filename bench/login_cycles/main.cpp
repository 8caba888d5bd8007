// Eight programs logging in and out of one Users table at the same time, 200 times each,
// as the data module does at start and end. Every process checks after each cycle that
// its record holds what it wrote; at the end each user has exactly one record with the
// last values. Prints the time of one process alone (the baseline) and of eight at once.
//
//   bench_login_cycles [processes [cycles]]

#include "app/config.h"
#include "app/datamodule.h"
#include "data/dataerror.h"
#include "data/demodatabase.h"
#include "data/field.h"
#include "data/table.h"
#include "platform/scripteduserinteraction.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

// Gives each worker a day of its own and each cycle ten seconds of it, with the log-out five
// seconds after the log-in, so a value read back shows who wrote it and when. Worker 3, cycle 2,
// log-out gives 4 January 2025, 00:00:25. A day holds 8640 cycles; cycle 8640 would equal cycle 0
// of the next worker.
QDateTime stamp(int worker, int cycle, bool out)
{
    return QDateTime(QDate(2025, 1, 1).addDays(worker), QTime(0, 0)).addSecs(cycle * 10 + (out ? 5 : 0));
}

// What readUser found for one user. With several matching records the count tells of them, while
// the other fields come from the last one.
struct UserRecord
{
    int count = 0;
    QDateTime lastIn, lastOut;
    bool lastOutNull = false;
};

// Scans the whole table instead of stopping at the first match, because a duplicate record is one
// of the faults looked for. An unknown user gives count 0 and invalid times, which fails the
// callers' checks.
UserRecord readUser(const QString &folder, const QString &user)
{
    TDBISAMTable users;
    users.setDatabaseName(folder);
    users.setTableName(QStringLiteral("Users.Dat"));
    users.open();
    UserRecord r;
    for (users.first(); !users.eof(); users.next()) {
        if (users.fieldByName(QStringLiteral("LoginID"))->asString() != user)
            continue;
        ++r.count;
        r.lastIn = users.fieldByName(QStringLiteral("LastIn"))->asDateTime();
        r.lastOut = users.fieldByName(QStringLiteral("LastOut"))->asDateTime();
        r.lastOutNull = users.fieldByName(QStringLiteral("LastOut"))->isNull();
    }
    return r;
}

// One process: `cycles` program runs as user "worker<n>". Prints "errors lost".
int runWorker(const QString &folder, int worker, int cycles)
{
    ScriptedUserInteraction ui;
    ui.setAcknowledgeNotices(true);
    ui.setFailureHandler([](const QString &) {});
    UserInteractionScope scope(ui);
    TConfig config;
    config.DataPath = folder;
    // The configuration is registered by address and lives on this stack frame, so it is taken
    // back with SetConfig(nullptr) before the function returns.
    SetConfig(&config);
    const QString user = QStringLiteral("worker%1").arg(worker);
    int lost = 0;
    int readErrors = 0;
    // A check that fails only because a step reported an error is not a lost update.
    auto verify = [&](const std::function<bool(const UserRecord &)> &ok, qsizetype errorsBefore) {
        try {
            // The message count is taken at the start of the cycle, so an error reported at log-in
            // also excuses the log-out check of that cycle from counting as a lost update.
            if (!ok(readUser(folder, user)) && ui.messageTexts().size() == errorsBefore)
                ++lost;
        } catch (const EDatabaseError &e) {
            // A failed read says nothing about the record, so it is counted apart from lost
            // updates and the cycles go on.
            ++readErrors;
            std::fprintf(stderr, "worker%d: check: %s\n", worker, qPrintable(e.message()));
        }
    };
    for (int cycle = 0; cycle < cycles; ++cycle) {
        const qsizetype errorsAtStart = ui.messageTexts().size();
        {
            // The inner block bounds one program run: leaving it destroys the module, and the
            // check after it expects the log-out to be in the table by then.
            TDataModule1 module;
            module.setUserNameSource([user] { return user; });
            // The user name and the clock must be in place before DataModule1Create, as the check
            // below expects this very stamp in LastIn.
            module.setClock([=] { return stamp(worker, cycle, false); });
            module.DataModule1Create();
            verify([&](const UserRecord &in) {
                return in.count == 1 && in.lastIn == stamp(worker, cycle, false) && in.lastOutNull;
            }, errorsAtStart);
            // Moves the clock on before the module is destroyed, so that the log-out carries a
            // time different from the log-in.
            module.setClock([=] { return stamp(worker, cycle, true); });
        }
        verify([&](const UserRecord &out) {
            return out.count == 1 && out.lastOut == stamp(worker, cycle, true) && out.lastIn == stamp(worker, cycle, false);
        }, errorsAtStart);
    }
    SetConfig(nullptr);
    for (const QString &m : ui.messageTexts())
        std::fprintf(stderr, "worker%d: %s\n", worker, qPrintable(m));
    // Standard output carries just this pair, which runProcesses splits at the space; messages go
    // to standard error.
    std::printf("%lld %d\n", static_cast<long long>(ui.messageTexts().size() + readErrors), lost);
    return 0;
}

struct RunResult
{
    qint64 ms = 0;
    long long errors = 0;
    long long lost = 0;
    int finalFaults = 0;
};

// Starts all the workers before waiting for the first, so that their cycles overlap. firstWorker
// keeps the user names of separate calls on the same table apart.
RunResult runProcesses(const QString &folder, int processes, int cycles, int firstWorker)
{
    RunResult result;
    QElapsedTimer timer;
    timer.start();
    QList<QProcess *> running;
    for (int p = 0; p < processes; ++p) {
        auto *proc = new QProcess;
        proc->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proc->start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--worker"), folder, QString::number(firstWorker + p), QString::number(cycles)});
        running.append(proc);
    }
    for (QProcess *proc : running) {
        proc->waitForFinished(-1);
        const QList<QByteArray> parts = proc->readAllStandardOutput().trimmed().split(' ');
        // A child that crashed or never started leaves no pair of numbers and counts as one error.
        if (parts.size() == 2) {
            result.errors += parts.at(0).toLongLong();
            result.lost += parts.at(1).toLongLong();
        } else {
            ++result.errors;
        }
        delete proc;
    }
    // Read before the final checks, so the time covers starting the processes and their cycles but
    // not the reads below.
    result.ms = timer.elapsed();
    for (int p = 0; p < processes; ++p) {
        const int worker = firstWorker + p;
        const UserRecord r = readUser(folder, QStringLiteral("worker%1").arg(worker));
        // The last cycle is cycles - 1. With 200 cycles, worker 3 must end with LastIn 00:33:10
        // and LastOut 00:33:15 on 4 January.
        if (r.count != 1 || r.lastIn != stamp(worker, cycles - 1, false) || r.lastOut != stamp(worker, cycles - 1, true))
            ++result.finalFaults;
    }
    return result;
}

} // namespace

// The program starts itself again as its workers: with --worker and three values it runs one
// worker, otherwise it builds the table and measures.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args.at(1) == QLatin1String("--worker"))
        return runWorker(args.at(2), args.at(3).toInt(), args.at(4).toInt());

    const int processes = args.size() > 1 ? args.at(1).toInt() : 8;
    const int cycles = args.size() > 2 ? args.at(2).toInt() : 200;
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    DemoDatabaseOptions small;
    small.bookings = 300;
    small.archived = 50;
    small.recurring = 2;
    DemoDatabase::create(folder, small);

    // Worker 100 lies outside the numbers 0 to 7 used by the default run of eight, so the
    // baseline's record is not one of those checked afterwards.
    const RunResult alone = runProcesses(folder, 1, cycles, 100);
    const RunResult together = runProcesses(folder, processes, cycles, 0);
    std::printf("login_cycles: %d processes x %d log-in/log-out cycles on one Users table\n", processes, cycles);
    std::printf("  one process alone (baseline) : %7lld ms, %lld errors, %lld lost updates\n",
                static_cast<long long>(alone.ms), alone.errors, alone.lost);
    std::printf("  %d processes at once          : %7lld ms, %lld errors, %lld lost updates, %d wrong final records\n",
                processes, static_cast<long long>(together.ms), together.errors, together.lost, together.finalFaults);
    // qMax avoids a division by zero. A baseline of 500 ms and 2000 ms for eight processes print
    // as 4.00x for 8x the work.
    std::printf("  ratio                        : %.2fx the baseline for %dx the work\n",
                double(together.ms) / double(qMax<qint64>(1, alone.ms)), processes);
    // The exit code follows the concurrent run; the baseline's counts are only printed.
    return together.errors + together.lost + together.finalFaults == 0 ? 0 : 1;
}
