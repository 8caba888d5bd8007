#include "testlocation.h"

#include "data/dataerror.h"
#include "data/datasource.h"
#include "data/field.h"
#include "data/fielddefs.h"
#include "data/registerdata.h"
#include "data/table.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <memory>
#include <optional>

// A table read a few records at a time, with a window far smaller than the table: every
// way of moving must see the same records in the same places as if all were in memory.
class tst_TableBatches : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerDataClasses(); }
    void navigation_data();
    void navigation();
    void detailRangeFollowsManyMasters_data() { TestLocation::addBackendRows(); }
    void detailRangeFollowsManyMasters();
    void rowsWrittenByOthersBetweenBatches_data() { TestLocation::addBackendRows(); }
    void rowsWrittenByOthersBetweenBatches();
    void editingInTheMiddleOfAWalk_data() { TestLocation::addBackendRows(); }
    void editingInTheMiddleOfAWalk();
    void failingLaterBatchRaisesAndKeepsDataset_data() { TestLocation::addBackendRows(); }
    void failingLaterBatchRaisesAndKeepsDataset();
    void lookupAndCountOverLargeTable_data() { TestLocation::addBackendRows(); }
    void lookupAndCountOverLargeTable();

private:
    struct Item
    {
        int id;
        std::optional<int> group;
        QString name;
    };
    static QList<Item> items(int count);
    // The items table (ID, Grp, Name; index ByGrp on Grp) in a fresh location.
    static std::unique_ptr<TestLocation> itemsTable(const QString &backend, int count);
    // Items in the order of `index` (as each database sorts NULL), with the filter on.
    static QList<int> expectedIds(const QList<Item> &all, const QString &index, bool filtered, bool server);
    static void openItems(TDBISAMTable &table, const TestLocation &loc, int batchSize);
    // Runs SQL on its own connection, as another program would.
    static bool execElsewhere(const TestLocation &loc, const QString &file, const QString &sql);
};

QList<tst_TableBatches::Item> tst_TableBatches::items(int count)
{
    // NULLs and duplicates in the index column, scattered through the table.
    QList<Item> list;
    for (int i = 1; i <= count; ++i)
        list.append({i, i % 5 == 0 ? std::nullopt : std::optional<int>((i * 7) % 4), QStringLiteral("N%1").arg(i, 2, 10, QLatin1Char('0'))});
    return list;
}

std::unique_ptr<TestLocation> tst_TableBatches::itemsTable(const QString &backend, int count)
{
    auto loc = std::make_unique<TestLocation>(backend);
    if (!loc->available())
        return loc;
    TFieldDefs fields;
    TFieldDef id;
    id.name = QStringLiteral("ID");
    id.dataType = Db::ftAutoInc;
    fields.add(id);
    TFieldDef group;
    group.name = QStringLiteral("Grp");
    group.dataType = Db::ftInteger;
    fields.add(group);
    TFieldDef name;
    name.name = QStringLiteral("Name");
    name.dataType = Db::ftString;
    name.size = 10;
    fields.add(name);
    TIndexDefs indexes;
    TIndexDef primary;
    primary.fields = QStringLiteral("ID");
    primary.options = TIndexDef::Primary | TIndexDef::Unique;
    indexes.add(primary);
    TIndexDef byGroup;
    byGroup.name = QStringLiteral("ByGrp");
    byGroup.fields = QStringLiteral("Grp");
    indexes.add(byGroup);
    TDBISAMTable t;
    t.setDatabaseName(loc->location());
    t.setTableName(QStringLiteral("Items.DAT"));
    t.createTable(fields, indexes);
    t.open();
    for (const Item &item : items(count)) {
        t.append();
        t.fieldByName(QStringLiteral("Grp"))->setValue(item.group ? QVariant(*item.group) : QVariant());
        t.fieldByName(QStringLiteral("Name"))->setValue(item.name);
        t.post();
    }
    return loc;
}

QList<int> tst_TableBatches::expectedIds(const QList<Item> &all, const QString &index, bool filtered, bool server)
{
    QList<Item> list;
    for (const Item &item : all)
        if (!filtered || (item.group && *item.group >= 2))
            list.append(item);
    if (!index.isEmpty())
        std::stable_sort(list.begin(), list.end(), [server](const Item &a, const Item &b) {
            if (a.group == b.group)
                return false;
            if (!a.group || !b.group)
                return server ? bool(a.group) : bool(b.group);
            return *a.group < *b.group;
        });
    QList<int> ids;
    for (const Item &item : list)
        ids.append(item.id);
    return ids;
}

void tst_TableBatches::openItems(TDBISAMTable &table, const TestLocation &loc, int batchSize)
{
    table.setDatabaseName(loc.location());
    table.setTableName(QStringLiteral("Items.DAT"));
    table.setBatchSize(batchSize);
    table.open();
}

bool tst_TableBatches::execElsewhere(const TestLocation &loc, const QString &file, const QString &sql)
{
    const QString name = QStringLiteral("elsewhere");
    bool ok = false;
    {
        QSqlDatabase db;
        if (loc.isServer()) {
            const QUrl url(loc.location());
            db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(url.host());
            db.setPort(url.port());
            db.setDatabaseName(url.path().mid(1));
            db.setUserName(url.userName());
            db.setPassword(url.password());
        } else {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(QDir(loc.location()).filePath(file));
        }
        if (db.open()) {
            QSqlQuery q(db);
            if (loc.isServer())
                q.exec(QStringLiteral("SET search_path TO \"%1\"").arg(QUrlQuery(QUrl(loc.location())).queryItemValue(QStringLiteral("schema"))));
            ok = q.exec(sql);
            if (!ok)
                qWarning() << q.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Each script runs on the table and on a plain model of the expected records; after every
// step the current record, its number and Eof/Bof must agree. Steps: first, last, next,
// prior, move:N, recno:N, mark (a bookmark), goto (back to it), locate:NAME, all (a walk
// to the end), back (a walk from the end to the start).
void tst_TableBatches::navigation_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("index");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<QString>("script");
    const QList<QPair<const char *, const char *>> scripts = {
        {"walks", "all;back;all"},
        {"jumps", "first;move:7;mark;move:9;prior;recno:3;goto;last;move:-12;recno:99;locate:N17;next;first;locate:N02;locate:N99"},
        {"bookmarks into dropped windows", "move:20;mark;first;goto;prior;recno:1;last;goto;first;next;mark;last;prior;goto"},
        {"back and forth at the ends", "last;next;next;prior;first;prior;prior;next;move:100;move:-100;move:3;move:-1"},
    };
    for (const char *backend : {"sqlite", "postgres"})
        for (const char *index : {"", "ByGrp"})
            for (bool filtered : {false, true})
                for (const auto &script : scripts)
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2%3 %4").arg(QLatin1String(backend), QLatin1String(*index ? index : "key"),
                                                                        QLatin1String(filtered ? " filtered" : ""), QLatin1String(script.first))))
                        << backend << index << filtered << script.second;
}

void tst_TableBatches::navigation()
{
    QFETCH(QString, backend);
    QFETCH(QString, index);
    QFETCH(bool, filtered);
    QFETCH(QString, script);
    constexpr int kCount = 23;
    auto loc = itemsTable(backend, kCount);
    REQUIRE_LOCATION(*loc);
    const QList<int> ids = expectedIds(items(kCount), index, filtered, loc->isServer());
    const int n = int(ids.size());
    TDBISAMTable t;
    t.setDatabaseName(loc->location());
    t.setTableName(QStringLiteral("Items.DAT"));
    t.setIndexName(index);
    t.setBatchSize(3);
    if (filtered) {
        t.setFilter(QStringLiteral("Grp >= 2"));
        t.setFiltered(true);
    }
    t.open();
    TField *idField = t.fieldByName(QStringLiteral("ID"));
    int p = 0;
    bool bof = true, eof = false;
    int marked = 0;
    auto check = [&](const QString &step) {
        const QString where = QStringLiteral("after %1").arg(step);
        QVERIFY2(idField->asInteger() == ids.at(p), qPrintable(where + QStringLiteral(": ID %1, expected %2").arg(idField->asInteger()).arg(ids.at(p))));
        QVERIFY2(t.recNo() == p + 1, qPrintable(where + QStringLiteral(": RecNo %1, expected %2").arg(t.recNo()).arg(p + 1)));
        QVERIFY2(t.eof() == eof && t.bof() == bof, qPrintable(where + QStringLiteral(": Eof/Bof")));
    };
    auto moveModel = [&](int distance) {
        const int target = p + distance;
        if (distance == 0)
            return;
        eof = target > n - 1;
        bof = target < 0;
        p = qBound(0, target, n - 1);
    };
    check(QStringLiteral("open"));
    for (const QString &step : script.split(u';')) {
        const QString verb = step.section(u':', 0, 0);
        const QString arg = step.section(u':', 1);
        if (verb == QLatin1String("first")) {
            t.first();
            p = 0, bof = true, eof = false;
        } else if (verb == QLatin1String("last")) {
            t.last();
            p = n - 1, bof = false, eof = true;
        } else if (verb == QLatin1String("next")) {
            t.next();
            moveModel(1);
        } else if (verb == QLatin1String("prior")) {
            t.prior();
            moveModel(-1);
        } else if (verb == QLatin1String("move")) {
            t.moveBy(arg.toInt());
            moveModel(arg.toInt());
        } else if (verb == QLatin1String("recno")) {
            t.setRecNo(arg.toInt());
            if (arg.toInt() >= 1 && arg.toInt() <= n && arg.toInt() != p + 1)
                p = arg.toInt() - 1, bof = eof = false;
        } else if (verb == QLatin1String("mark")) {
            marked = ids.at(p);
            const QVariant mark = t.bookmark();
            t.setProperty("mark", mark);
        } else if (verb == QLatin1String("goto")) {
            QVERIFY(t.gotoBookmark(t.property("mark")));
            p = int(ids.indexOf(marked)), bof = eof = false;
        } else if (verb == QLatin1String("locate")) {
            const bool found = t.locate(QStringLiteral("Name"), {arg});
            const int at = int(std::find_if(ids.begin(), ids.end(), [&](int id) { return QStringLiteral("N%1").arg(id, 2, 10, QLatin1Char('0')) == arg; }) - ids.begin());
            QCOMPARE(found, at < n);
            if (found)
                p = at, bof = eof = false;
        } else if (verb == QLatin1String("all")) {
            QList<int> seen;
            for (t.first(); !t.eof(); t.next())
                seen.append(int(idField->asInteger()));
            QCOMPARE(seen, ids);
            p = n - 1, bof = false, eof = true;
        } else if (verb == QLatin1String("back")) {
            QList<int> seen;
            for (t.last(); !t.bof(); t.prior())
                seen.prepend(int(idField->asInteger()));
            QCOMPARE(seen, ids);
            p = 0, bof = true, eof = false;
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
        check(step);
    }
    QCOMPARE(t.recordCount(), n);
}

// Expect: each master shows exactly its details, none with a NULL or another master's
// value, also when the details of one master span several batches.
void tst_TableBatches::detailRangeFollowsManyMasters()
{
    QFETCH(QString, backend);
    constexpr int kCount = 40;
    auto loc = itemsTable(backend, kCount);
    REQUIRE_LOCATION(*loc);
    TDBISAMTable master;
    master.setDatabaseName(loc->location());
    master.setTableName(QStringLiteral("Items.DAT"));
    master.setBatchSize(4);
    TDataSource source;
    source.setDataSet(&master);
    TDBISAMTable detail;
    detail.setDatabaseName(loc->location());
    detail.setTableName(QStringLiteral("Items.DAT"));
    detail.setIndexName(QStringLiteral("ByGrp"));
    detail.setBatchSize(2);
    detail.setMasterSource(&source);
    detail.setMasterFields(QStringLiteral("Grp"));
    master.open();
    detail.open();
    const QList<Item> all = items(kCount);
    int masters = 0;
    for (master.first(); !master.eof(); master.next()) {
        const QVariant group = master.fieldByName(QStringLiteral("Grp"))->value();
        QList<int> expected;
        for (const Item &item : all)
            if (!group.isNull() && item.group && *item.group == group.toInt())
                expected.append(item.id);
        // A NULL master value matches the details whose field is NULL, as before.
        if (group.isNull())
            for (const Item &item : all)
                if (!item.group)
                    expected.append(item.id);
        QList<int> seen;
        for (detail.first(); !detail.eof(); detail.next())
            seen.append(int(detail.fieldByName(QStringLiteral("ID"))->asInteger()));
        QCOMPARE(seen, expected);
        QCOMPARE(detail.recordCount(), int(expected.size()));
        ++masters;
    }
    QCOMPARE(masters, kCount);
    // A new detail takes the master's value and shows in the range.
    master.setRecNo(2);
    const int before = detail.recordCount();
    detail.append();
    detail.fieldByName(QStringLiteral("Name"))->setValue(QStringLiteral("new"));
    detail.post();
    QCOMPARE(detail.recordCount(), before + 1);
    QCOMPARE(detail.fieldByName(QStringLiteral("Name"))->asString(), QStringLiteral("new"));
    QCOMPARE(detail.fieldByName(QStringLiteral("Grp"))->value(), master.fieldByName(QStringLiteral("Grp"))->value());
}

// Expect: records another program adds or removes while a walk is under way are seen
// once or not at all, and the records that were there all along exactly once.
void tst_TableBatches::rowsWrittenByOthersBetweenBatches()
{
    QFETCH(QString, backend);
    auto loc = itemsTable(backend, 20);
    REQUIRE_LOCATION(*loc);
    TDBISAMTable t;
    openItems(t, *loc, 3);
    QList<int> seen;
    for (int i = 0; i < 5; ++i, t.next())
        seen.append(int(t.fieldByName(QStringLiteral("ID"))->asInteger()));
    QVERIFY(execElsewhere(*loc, QStringLiteral("Items.DAT"), QStringLiteral("INSERT INTO \"Items.DAT\" (\"ID\", \"Grp\", \"Name\") VALUES (100, 1, 'late')")));
    QVERIFY(execElsewhere(*loc, QStringLiteral("Items.DAT"), QStringLiteral("DELETE FROM \"Items.DAT\" WHERE \"ID\" IN (2, 15)")));
    for (; !t.eof(); t.next())
        seen.append(int(t.fieldByName(QStringLiteral("ID"))->asInteger()));
    QList<int> expected;
    for (int id = 1; id <= 20; ++id)
        if (id != 15)
            expected.append(id);
    expected.append(100);
    QCOMPARE(seen, expected);
}

// Expect: edit, post, delete and refresh in the middle of a walk past several windows
// keep the position, and the walk goes on with the next record.
void tst_TableBatches::editingInTheMiddleOfAWalk()
{
    QFETCH(QString, backend);
    auto loc = itemsTable(backend, 20);
    REQUIRE_LOCATION(*loc);
    TDBISAMTable t;
    openItems(t, *loc, 3);
    TField *id = t.fieldByName(QStringLiteral("ID"));
    TField *name = t.fieldByName(QStringLiteral("Name"));
    t.moveBy(13);
    QCOMPARE(id->asInteger(), 14);
    t.edit();
    name->setValue(QStringLiteral("changed"));
    t.post();
    QCOMPARE(id->asInteger(), 14);
    QCOMPARE(t.recNo(), 14);
    QCOMPARE(name->asString(), QStringLiteral("changed"));
    t.next();
    QCOMPARE(id->asInteger(), 15);
    t.deleteRecord();
    QCOMPARE(id->asInteger(), 16);
    QCOMPARE(t.recNo(), 15);
    QCOMPARE(t.recordCount(), 19);
    t.refresh();
    QCOMPARE(id->asInteger(), 16);
    QCOMPARE(t.recNo(), 15);
    t.first();
    t.moveBy(13);
    QCOMPARE(name->asString(), QStringLiteral("changed"));
    // A new record goes to its place in the order (the end, by key) and stays current.
    t.append();
    name->setValue(QStringLiteral("appended"));
    t.post();
    QCOMPARE(name->asString(), QStringLiteral("appended"));
    QCOMPARE(t.recNo(), 20);
    t.next();
    QVERIFY(t.eof());
    QList<qint64> ids;
    for (t.first(); !t.eof(); t.next())
        ids.append(id->asInteger());
    QCOMPARE(ids.size(), 20);
    QVERIFY(!ids.contains(15));
    // Deleting the last record of the table leaves the one before it current.
    t.last();
    t.deleteRecord();
    QCOMPARE(t.recNo(), 19);
    QCOMPARE(id->asInteger(), 20);
}

// Expect: a table dropped by another program while a walk is under way makes the next
// batch raise a clear error; the dataset stays on a record it holds and can be closed.
void tst_TableBatches::failingLaterBatchRaisesAndKeepsDataset()
{
    QFETCH(QString, backend);
    auto loc = itemsTable(backend, 20);
    REQUIRE_LOCATION(*loc);
    TDBISAMTable t;
    openItems(t, *loc, 3);
    QVERIFY(execElsewhere(*loc, QStringLiteral("Items.DAT"), QStringLiteral("DROP TABLE \"Items.DAT\"")));
    QString message;
    try {
        for (int i = 0; i < 10; ++i)
            t.next();
    } catch (const EDatabaseError &e) {
        message = e.message();
    }
    QVERIFY2(message.contains(QLatin1String("Items.DAT")), qPrintable(message));
    QVERIFY(t.active());
    QCOMPARE(t.fieldByName(QStringLiteral("ID"))->asInteger(), t.recNo());
    t.close();
    QVERIFY(!t.active());
}

// Expect: counting and looking up in a table larger than its window see all of it.
void tst_TableBatches::lookupAndCountOverLargeTable()
{
    QFETCH(QString, backend);
    auto loc = itemsTable(backend, 30);
    REQUIRE_LOCATION(*loc);
    TDBISAMTable t;
    openItems(t, *loc, 2);
    QCOMPARE(t.recordCount(), 30);
    QVERIFY(!t.isEmpty());
    QCOMPARE(t.lookup(QStringLiteral("ID"), {29}, QStringLiteral("Name")).toString(), QStringLiteral("N29"));
    QVERIFY(t.lookup(QStringLiteral("ID"), {31}, QStringLiteral("Name")).isNull());
    QCOMPARE(t.recNo(), 1);
    t.setFilter(QStringLiteral("Grp = 3"));
    t.setFiltered(true);
    int expected = 0;
    for (const Item &item : items(30))
        expected += item.group && *item.group == 3 ? 1 : 0;
    QCOMPARE(t.recordCount(), expected);
    t.setFilter(QStringLiteral("Grp = 9"));
    QVERIFY(t.isEmpty());
    QVERIFY(t.eof() && t.bof());
}

QTEST_GUILESS_MAIN(tst_TableBatches)
#include "tst_tablebatches.moc"
