// Opens and closes the demo database's tables again and again, as loading one report
// after another does: once with the folder's store living through the run (its idle
// connections and what they read of each table's layout are reused) and, in the same run,
// with a store of its own for every open (a new connection, the file's schema and the
// table's layout read each time). Prints both times and the ratio.

#include "data/database.h"
#include "data/demodatabase.h"
#include "data/table.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kOpens = 300;
// The machine's speed swings with its neighbours: rounds alternate between the two ways,
// and both the best of each and the median of the paired ratios are shown.
constexpr int kRounds = 5;

// Every table of the demo database once per pass, each opened (its first records read)
// and closed; `databaseName` is the registered database or the folder itself.
qint64 openTables(const QString &databaseName, int passes)
{
    qint64 fields = 0;
    for (int pass = 0; pass < passes; ++pass) {
        for (const QString &name : DemoDatabase::tableNames()) {
            TDBISAMTable table;
            table.setDatabaseName(databaseName);
            table.setTableName(name);
            table.open();
            fields += table.fieldNames().size();
            table.close();
        }
    }
    return fields;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    DemoDatabaseOptions small;
    small.bookings = 100;
    small.archived = 20;
    small.recurring = 2;
    DemoDatabase::create(dir.path(), small);
    const int passes = kOpens / int(DemoDatabase::tableNames().size());

    TDBISAMDatabase kept;
    kept.setDatabaseName(QStringLiteral("Kept"));
    kept.setDirectory(dir.path());
    kept.open();

    qint64 freshBest = -1, keptBest = -1, freshSum = 0, keptSum = 0;
    std::vector<double> pairRatios;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer t;
        t.start();
        // No store outlives its table: each open makes one.
        freshSum = openTables(dir.path(), passes);
        const qint64 fresh = t.nsecsElapsed();
        t.restart();
        keptSum = openTables(QStringLiteral("Kept"), passes);
        const qint64 reused = t.nsecsElapsed();
        pairRatios.push_back(double(reused) / double(fresh));
        freshBest = freshBest < 0 ? fresh : std::min(freshBest, fresh);
        keptBest = keptBest < 0 ? reused : std::min(keptBest, reused);
    }
    const int opens = passes * int(DemoDatabase::tableNames().size());
    std::printf("table_open: %d opens and closes of the demo tables\n", opens);
    std::printf("  a store per open : %8.1f ms, %6.1f us per open (fields %lld)\n", freshBest / 1e6,
                freshBest / 1e3 / opens, static_cast<long long>(freshSum));
    std::printf("  store kept       : %8.1f ms, %6.1f us per open (fields %lld)\n", keptBest / 1e6,
                keptBest / 1e3 / opens, static_cast<long long>(keptSum));
    std::sort(pairRatios.begin(), pairRatios.end());
    std::printf("  ratio            : %.2fx\n", double(keptBest) / double(freshBest));
    std::printf("  paired median    : %.2fx\n", pairRatios.at(pairRatios.size() / 2));
    return 0;
}
