// Walks a table of 100,000 records field by field through the dataset layer and, in the
// same run, through a bare QSqlQuery on the same file; prints both times and the ratio.

#include "data/field.h"
#include "data/fielddefs.h"
#include "data/folderstore.h"
#include "data/table.h"
#include "data/tablecursor.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRecords = 100000;
// The machine's speed swings with its neighbours: rounds alternate between the two
// scans, and both the best of each and the median of the paired ratios are shown.
constexpr int kRounds = 5;

TFieldDef def(const char *name, Db::TFieldType type, int size = 0)
{
    TFieldDef d;
    d.name = QString::fromLatin1(name);
    d.dataType = type;
    d.size = size;
    return d;
}

void makeTable(const QString &folder)
{
    TFieldDefs fields;
    fields.add(def("BookingID", Db::ftAutoInc));
    fields.add(def("Room", Db::ftString, 10));
    fields.add(def("BookDate", Db::ftDate));
    fields.add(def("StartTime", Db::ftTime));
    fields.add(def("PersonID", Db::ftInteger));
    fields.add(def("Persons", Db::ftSmallint));
    fields.add(def("Price", Db::ftCurrency));
    fields.add(def("Confirmed", Db::ftBoolean));
    fields.add(def("Notes", Db::ftMemo));
    fields.add(def("Created", Db::ftDateTime));
    TIndexDefs indexes;
    TIndexDef primary;
    primary.fields = QStringLiteral("BookingID");
    primary.options = TIndexDef::Primary | TIndexDef::Unique;
    indexes.add(primary);
    QList<QVector<QVariant>> rows;
    rows.reserve(kRecords);
    const QDate first(2024, 1, 1);
    for (int i = 1; i <= kRecords; ++i) {
        rows.append({i, QStringLiteral("R%1").arg(i % 17), first.addDays(i % 730), QTime(8 + i % 10, (i * 7) % 60),
                     i % 40 + 1, i % 12 + 1, 10.0 + (i % 100) * 2.5, i % 3 != 0,
                     i % 5 == 0 ? QVariant(QStringLiteral("Note number %1").arg(i)) : QVariant(),
                     QDateTime(first.addDays(i % 700), QTime(9, 30))});
    }
    FolderStore store(folder);
    auto cursor = store.newTable(QStringLiteral("scan.DAT"), 1500);
    cursor->create(fields, indexes);
    cursor->insertMany(fields, rows);
}

// Both walks take every value and touch it the same way (its type), so nothing is
// optimised away; the dataset layer hands out typed values (dates as dates).
qint64 bareScan(const QString &file)
{
    qint64 total = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        db.setDatabaseName(file);
        db.open();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT * FROM \"scan.DAT\""));
        const int columns = q.record().count();
        while (q.next())
            for (int i = 0; i < columns; ++i)
                total += q.value(i).typeId();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    return total;
}

qint64 datasetScan(const QString &folder)
{
    qint64 total = 0;
    TDBISAMTable table;
    table.setDatabaseName(folder);
    table.setTableName(QStringLiteral("scan.DAT"));
    table.open();
    const QList<TField *> fields = table.fields();
    for (table.first(); !table.eof(); table.next())
        for (TField *f : fields)
            total += f->value().typeId();
    return total;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    makeTable(dir.path());
    const QString file = QDir(dir.path()).filePath(QStringLiteral("scan.DAT"));
    qint64 bareBest = -1, oursBest = -1;
    qint64 bareSum = 0, oursSum = 0;
    std::vector<double> pairRatios;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer t;
        t.start();
        bareSum = bareScan(file);
        const qint64 bare = t.nsecsElapsed();
        t.restart();
        oursSum = datasetScan(dir.path());
        const qint64 ours = t.nsecsElapsed();
        pairRatios.push_back(double(ours) / double(bare));
        bareBest = bareBest < 0 ? bare : std::min(bareBest, bare);
        oursBest = oursBest < 0 ? ours : std::min(oursBest, ours);
    }
    std::printf("data_scan: %d records x 10 fields\n", kRecords);
    std::printf("  bare QSqlQuery : %8.1f ms (checksum %lld)\n", bareBest / 1e6, static_cast<long long>(bareSum));
    std::printf("  dataset layer  : %8.1f ms (checksum %lld)\n", oursBest / 1e6, static_cast<long long>(oursSum));
    std::sort(pairRatios.begin(), pairRatios.end());
    std::printf("  ratio          : %.2fx (aim: at most 1.10x)\n", double(oursBest) / double(bareBest));
    std::printf("  paired median  : %.2fx\n", pairRatios.at(pairRatios.size() / 2));
    return 0;
}
