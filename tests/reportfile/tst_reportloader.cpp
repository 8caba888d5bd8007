#include "reportfilefixture.h"
#include "reportfile/programclasses.h"

#include "data/datasource.h"
#include "data/demodatabase.h"
#include "data/field.h"
#include "data/query.h"
#include "data/registerdata.h"
#include "data/table.h"
#include "elements/designbands.h"
#include "elements/registerelements.h"
#include "engine/registerengine.h"
#include "scriptedboxes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

// The loader and the file routines: atomic saves with backups, reports moved with their
// tables, query parameters asked for once per run and never saved.
class tst_ReportLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void saveReplacesAndKeepsBackup();
    void backupNamedLikeTheReport_data();
    void backupNamedLikeTheReport();
    void staleTemporariesAreRemoved();
    void saveIntoMissingFolderFails();
    void failedWriteLeavesOldFile();
    void missingFileIsReported();
    void reportMovedWithItsTables();
    void parameterPromptedOncePerRunNeverSaved();
    void cancelledPromptCancelsTheRun();
    void parametersWithValuesAreNotReopened();
    void emptyBlobLoadsNothing();
    void versionIsFixed();
    void scriptEventsRunFromTheLoadedScript();
    void unreachableTableIsReportedAndFieldsKept();

private:
    QTemporaryDir m_data;
};

namespace {

QByteArray readAll(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void addBand(ReportForm &r, const QString &name, int count = 1)
{
    for (int i = 0; i < count; ++i) {
        auto *band = new TVARazeraBand(&r.form);
        band->setName(count == 1 ? name : name + QString::number(i + 1));
        band->setParentPanel(r.report);
        band->setDesignRect(QRectF(0, 30 * i, 700, 25));
    }
}

// A query over the demo bookings with one parameter marked as bound and without a value.
TDBISAMQuery *roomQuery(ReportForm &r, const QString &folder)
{
    auto *query = new TDBISAMQuery(&r.form);
    query->setName(QStringLiteral("Rooms"));
    query->setDatabaseName(folder);
    query->setSqlText(QStringLiteral("SELECT * FROM 'bookings.DAT' WHERE Room = :Room"));
    query->paramByName(QStringLiteral("Room")).setBound(true);
    auto *source = new TDataSource(&r.form);
    source->setName(QStringLiteral("RoomsSource"));
    source->setDataSet(query);
    return query;
}

} // namespace

void tst_ReportLoader::initTestCase()
{
    registerProgramClasses();
    DemoDatabaseOptions small;
    small.bookings = 40;
    small.archived = 0;
    small.recurring = 0;
    DemoDatabase::create(m_data.path(), small);
}

// Expect: a second save replaces the file whole, the old one becomes the backup, and no
// temporary file is left behind.
void tst_ReportLoader::saveReplacesAndKeepsBackup()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Sales.QR2"));
    ReportForm r;
    r.report->setReportTitle(QStringLiteral("first"));
    QVERIFY(SaveReportDefinitionFile(file, r.loader));
    const QByteArray first = readAll(file);
    r.report->setReportTitle(QStringLiteral("second"));
    QVERIFY(SaveReportDefinitionFile(file, r.loader, ReportBackupRule{true, QStringLiteral(".BAK")}));
    QCOMPARE(readAll(dir.filePath(QStringLiteral("Sales.BAK"))), first);
    QCOMPARE(readAll(file), r.save());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("Sales.BAK"), QStringLiteral("Sales.QR2")}));
    QCOMPARE(ReportBackupFileName(QStringLiteral("/x/a.b.QR2"), QStringLiteral("BAK")), QStringLiteral("/x/a.b.BAK"));
}

// Expect: a report whose backup name is its own name (its extension is the backup
// extension) is saved again and again without a backup and is never deleted; a backup
// that only differs in case is another file and is kept.
void tst_ReportLoader::backupNamedLikeTheReport_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QStringList>("filesAfter");
    QTest::newRow("backup extension") << "x.BAK" << ".BAK" << QStringList{"x.BAK"};
    QTest::newRow("backup extension without dot") << "x.BAK" << "BAK" << QStringList{"x.BAK"};
    QTest::newRow("no extension, empty backup extension") << "x" << "" << QStringList{"x"};
    QTest::newRow("other case is another file") << "x.bak" << ".BAK" << QStringList{"x.BAK", "x.bak"};
}

void tst_ReportLoader::backupNamedLikeTheReport()
{
    QFETCH(QString, fileName);
    QFETCH(QString, extension);
    QFETCH(QStringList, filesAfter);
    QTemporaryDir dir;
    const QString file = dir.filePath(fileName);
    ReportForm r;
    for (int i = 0; i < 3; ++i) {
        r.report->setReportTitle(QStringLiteral("save %1").arg(i));
        QVERIFY(SaveReportDefinitionFile(file, r.loader, ReportBackupRule{true, extension}));
        QCOMPARE(readAll(file), r.save());
    }
    QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    QCOMPARE(files, filesAfter);
}

// Expect: hidden temporary files that killed saves of this report left behind go with
// the next save; one a save in progress holds (locked), other reports' and files that
// only look similar stay.
void tst_ReportLoader::staleTemporariesAreRemoved()
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QStringList stale{".Sales.QR2.a1B2c3", ".Sales.QR2.zzzzzz"};
    const QStringList kept{".Sales.QR2.inuse1", ".Other.QR2.a1B2c3", ".Sales.QR2.abc", "Sales.QR2.a1B2c3", ".Sales.QR2.a1B2c3.x"};
    for (const QString &name : stale + kept) {
        QFile f(folder.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("partial report");
    }
    const int inUse = ::open(QFile::encodeName(folder.filePath(kept.first())).constData(), O_RDONLY);
    QVERIFY(inUse >= 0 && ::flock(inUse, LOCK_EX | LOCK_NB) == 0);

    ReportForm r;
    QVERIFY(SaveReportDefinitionFile(folder.filePath(QStringLiteral("Sales.QR2")), r.loader));
    ::close(inUse);

    QStringList expected = kept;
    expected << QStringLiteral("Sales.QR2");
    expected.sort();
    QStringList files = folder.entryList(QDir::Files | QDir::Hidden);
    files.sort();
    QCOMPARE(files, expected);
}

// Expect: "Write Error" with the file name when the file cannot be made.
void tst_ReportLoader::saveIntoMissingFolderFails()
{
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("missing/Sales.QR2"));
    ReportForm r;
    QVERIFY(!SaveReportDefinitionFile(file, r.loader));
    QCOMPARE(ui->messageTexts(), QStringList{QStringLiteral("Error writing %1!").arg(file)});
}

// Expect: when the disk refuses the new content half way, the old report stays as it
// was, no temporary file stays, and the user is told.
void tst_ReportLoader::failedWriteLeavesOldFile()
{
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Big.QR2"));
    ReportForm r;
    QVERIFY(SaveReportDefinitionFile(file, r.loader));
    const QByteArray old = readAll(file);
    addBand(r, QStringLiteral("Band"), 60);

    // Files may grow to a little more than the old report: the new one cannot be written.
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    small.rlim_cur = rlim_t(old.size() + 100);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const bool ok = SaveReportDefinitionFile(file, r.loader, ReportBackupRule{true, QStringLiteral(".BAK")});
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    QVERIFY(!ok);
    QCOMPARE(readAll(file), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Big.QR2")});
    QCOMPARE(ui->messageTexts(), QStringList{QStringLiteral("Error writing %1!").arg(file)});
}

void tst_ReportLoader::missingFileIsReported()
{
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    ReportForm r;
    addBand(r, QStringLiteral("Kept"));
    QVERIFY(!r.loader->LoadFromFile(QStringLiteral("/nonexistent/x.QR2")));
    QCOMPARE(ui->messageTexts(), QStringList{QStringLiteral("Report file /nonexistent/x.QR2 not found!")});
    QVERIFY(r.find<TVARazeraBand>(QStringLiteral("Kept")));
}

// Expect: a report saved beside its table under an absolute folder, then moved with the
// table to a folder of its own, opens the table from its new folder.
void tst_ReportLoader::reportMovedWithItsTables()
{
    QTemporaryDir oldPlace, newPlace;
    QVERIFY(QFile::copy(m_data.filePath(QStringLiteral("bookings.DAT")), oldPlace.filePath(QStringLiteral("bookings.DAT"))));
    {
        ReportForm r;
        auto *table = new TDBISAMTable(&r.form);
        table->setName(QStringLiteral("bookings"));
        table->setDatabaseName(oldPlace.path());
        table->setTableName(QStringLiteral("BOOKINGS.dat"));   // names in data folders ignore case
        auto *source = new TDataSource(&r.form);
        source->setName(QStringLiteral("Source"));
        source->setDataSet(table);
        QVERIFY(SaveReportDefinitionFile(oldPlace.filePath(QStringLiteral("r.QR2")), r.loader));
    }
    for (const char *name : {"r.QR2", "bookings.DAT"})
        QVERIFY(QFile::rename(oldPlace.filePath(QLatin1String(name)), newPlace.filePath(QLatin1String(name))));
    oldPlace.remove();

    ReportForm moved;
    QVERIFY(moved.loader->LoadFromFile(newPlace.filePath(QStringLiteral("r.QR2"))));
    auto *table = moved.find<TDBISAMTable>(QStringLiteral("bookings"));
    QVERIFY(table);
    QCOMPARE(QDir(table->databaseName()), QDir(newPlace.path()));
    QVERIFY(table->active());
    QCOMPARE(moved.loader->fileName(), newPlace.filePath(QStringLiteral("r.QR2")));
}

// Expect: a bound parameter without a value is asked for once per run; the answer is used
// for that run only; the saved report keeps the parameter empty, and the next run asks
// again.
void tst_ReportLoader::parameterPromptedOncePerRunNeverSaved()
{
    ScriptedBoxes ui;
    QTemporaryDir dir;
    ReportForm r;
    TDBISAMQuery *query = roomQuery(r, m_data.path());

    ui->answerInput(QStringLiteral("A1"));
    QVERIFY(r.loader->PrepareQueryParameters());
    QCOMPARE(ui->questions().size(), 1);
    QCOMPARE(ui->questions().first().text, QStringLiteral("Please type in the parameter \"Room'\":"));
    QCOMPARE(ui->questions().first().title, QStringLiteral("Parameter of Rooms"));
    QCOMPARE(query->params().at(0).asString(), QStringLiteral("A1"));
    QVERIFY(query->active());
    QCOMPARE(r.loader->parameterSnapshot(), QStringList{QStringLiteral("Rooms.Room={QRDNULL}")});

    const QString file = dir.filePath(QStringLiteral("p.QR2"));
    QVERIFY(SaveReportDefinitionFile(file, r.loader));
    QVERIFY(query->params().at(0).isNull());
    QVERIFY(r.loader->parameterSnapshot().isEmpty());

    ReportForm loaded;
    QVERIFY(loaded.loader->LoadFromFile(file));
    auto *query2 = loaded.find<TDBISAMQuery>(QStringLiteral("Rooms"));
    QVERIFY(query2);
    QVERIFY(query2->params().at(0).isNull());
    QVERIFY(query2->params().at(0).bound());
    ui->answerInput(QStringLiteral("B2"));
    QVERIFY(loaded.loader->PrepareQueryParameters());
    QCOMPARE(query2->params().at(0).asString(), QStringLiteral("B2"));
    loaded.loader->RestoreQueryParameters();
    QVERIFY(query2->params().at(0).isNull());
    QCOMPARE(ui->questions().size(), 2);
}

// Expect: cancelling the prompt, or BeforeGetQueryParams, cancels the run and puts back
// what was there.
void tst_ReportLoader::cancelledPromptCancelsTheRun()
{
    ScriptedBoxes ui;
    ReportForm r;
    TDBISAMQuery *query = roomQuery(r, m_data.path());
    ui->answerInput(std::nullopt);
    QVERIFY(!r.loader->PrepareQueryParameters());
    QVERIFY(query->params().at(0).isNull());
    QVERIFY(r.loader->parameterSnapshot().isEmpty());

    r.loader->BeforeGetQueryParams.setHandler([](TDBISAMQuery *, bool &cancel) { cancel = true; });
    QVERIFY(!r.loader->PrepareQueryParameters());
    QCOMPARE(ui->questions().size(), 1);
}

// Expect: a query whose parameters all have values is not closed and opened again.
void tst_ReportLoader::parametersWithValuesAreNotReopened()
{
    ReportForm r;
    TDBISAMQuery *query = roomQuery(r, m_data.path());
    query->paramByName(QStringLiteral("Room")).setAsString(QStringLiteral("A1"));
    query->open();
    int opens = 0;
    query->AfterOpen.setHandler([&](TDataSet *) { ++opens; });
    QVERIFY(r.loader->PrepareQueryParameters());
    QCOMPARE(opens, 0);
    r.loader->RestoreQueryParameters();
    QCOMPARE(query->params().at(0).asString(), QStringLiteral("A1"));
}

// Expect: an empty blob field loads nothing and succeeds.
void tst_ReportLoader::emptyBlobLoadsNothing()
{
    ReportForm r;
    addBand(r, QStringLiteral("Kept"));
    TBlobField blob;
    QVERIFY(r.loader->LoadFromBlobField(&blob));
    QVERIFY(r.find<TVARazeraBand>(QStringLiteral("Kept")));
}

void tst_ReportLoader::versionIsFixed()
{
    TQRDLoader loader;
    loader.setVersion(QStringLiteral("9.9"));
    QCOMPARE(loader.version(), QStringLiteral("1.22"));
    QVERIFY(loader.scriptsEnabled());
}

// Expect: a band's script section decides whether it prints; with scripts switched off
// nothing runs and the band prints.
void tst_ReportLoader::scriptEventsRunFromTheLoadedScript()
{
    ReportForm a;
    addBand(a, QStringLiteral("Detail"));
    a.loader->script()->setLines({QStringLiteral("[Detail.BeforePrint]"), QStringLiteral("RETURN(1 > 2)")});
    ReportForm b;
    QVERIFY(b.load(a.save()));
    auto *band = b.find<TVARazeraBand>(QStringLiteral("Detail"));
    QCOMPARE(b.loader->runScriptEvent(QStringLiteral("Detail"), QStringLiteral("BeforePrint")).kind == resBool,
             true);
    QCOMPARE(b.loader->runScriptEvent(QStringLiteral("Detail"), QStringLiteral("BeforePrint")).booResult,
             false);
    bool print = true;
    b.loader->doBandBeforePrint(band, print);
    QVERIFY(!print);
    b.loader->setScriptsEnabled(false);
    print = true;
    b.loader->doBandBeforePrint(band, print);
    QVERIFY(print);
}

// Expect: a table whose folder is gone is reported by name, the report still loads, and
// the table keeps its stored fields (saving again loses none of them); the loader's
// calculated-fields forwarder is never stored as a handler.
void tst_ReportLoader::unreachableTableIsReportedAndFieldsKept()
{
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    ReportForm a;
    addBand(a, QStringLiteral("Detail"));
    auto *table = new TDBISAMTable(&a.form);
    table->setName(QStringLiteral("bookings"));
    table->setDatabaseName(QStringLiteral("/nonexistent/folder"));
    table->setTableName(QStringLiteral("bookings.DAT"));
    auto *source = new TDataSource(&a.form);
    source->setName(QStringLiteral("Source"));
    source->setDataSet(table);
    for (auto kind : {Db::fkData, Db::fkCalculated}) {
        auto *field = new TStringField(&a.form);
        field->setName(kind == Db::fkData ? QStringLiteral("bookingsRoom") : QStringLiteral("bookingsLabel"));
        field->setFieldName(kind == Db::fkData ? QStringLiteral("Room") : QStringLiteral("Label"));
        field->setFieldKind(kind);
        field->setDataSet(table);
    }
    const QByteArray saved = a.save();

    ReportForm b;
    QVERIFY(b.load(saved));
    QCOMPARE(ui->messageTexts(), QStringList{QStringLiteral("Error opening table bookings")});
    QVERIFY(b.find<TVARazeraBand>(QStringLiteral("Detail")));
    auto *table2 = b.find<TDBISAMTable>(QStringLiteral("bookings"));
    QVERIFY(table2 && !table2->active());
    QCOMPARE(table2->fieldNames(), (QStringList{QStringLiteral("Room"), QStringLiteral("Label")}));
    // Saved again and loaded once more, nothing changes.
    const QByteArray again = b.save();
    ReportForm c;
    QVERIFY(c.load(again));
    QCOMPARE(c.save(), again);
    QVERIFY(!again.contains("CalcFields"));
}

QTEST_MAIN(tst_ReportLoader)
#include "tst_reportloader.moc"
