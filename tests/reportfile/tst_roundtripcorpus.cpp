/*
 * Builds report files of many kinds over a demo database, has the command-line program load and
 * save them, and compares the results as dumps and as bytes. A data row names a back end and
 * usually carries a builder function, which fills a CorpusReport with datasets, fields and
 * elements. The filled report is saved, resaved to a first file and that one to a second: the
 * first must keep the original's lines, the second must equal the first. Another test makes the
 * round trip inside this process and checks one field's settings. Builders rely on the database
 * component that the CorpusReport constructor sets up.
 */
#include "reportfile/programclasses.h"
#include "clirun.h"
#include "dumpcomparison.h"
#include "reportfilefixture.h"
#include "testlocation.h"

#include "data/database.h"
#include "data/datasource.h"
#include "data/field.h"
#include "data/query.h"
#include "data/registerdata.h"
#include "data/table.h"
#include "elements/designbands.h"
#include "elements/designgraphicelements.h"
#include "elements/designtextelements.h"
#include "elements/registerelements.h"
#include "engine/picture.h"
#include "engine/registerengine.h"
#include "reportfile/qrdwquery.h"
#include "reportfile/registerreportfile.h"
#include "reportfile/wizquery.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTest>

#include <functional>

// Reopening and saving loses nothing: every kind of report file, saved, loaded and saved
// again by `quillon-cli resave` as the designer does, keeps each stored property the
// first time and gives the very same bytes the second time, on both back ends.
class tst_RoundTripCorpus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void resaveKeepsEverything_data();
    void resaveKeepsEverything();
    void fieldLabelsSurviveReopening_data();
    void fieldLabelsSurviveReopening();

private:
    using Result = CliResult;
    static Result cli(const QStringList &args);
    static QString dump(const QString &file);
};

namespace {

const QString kDatabase = QStringLiteral("Tavora");

// A report over the program's database, as the designer holds one while it is edited:
// the database name resolves, so the datasets are open when the report is saved.
struct CorpusReport : ReportForm
{
    TDBISAMDatabase database;
    TVARazeraBand *detail;
    bool server;

    // The location reaches only the database component, so the same builders serve both back ends;
    // onServer matters only for how names are quoted. The band is ready for the builders to put
    // elements on.
    CorpusReport(const QString &location, bool onServer) : server(onServer)
    {
        // Named as the designer names its own: elements point at it.
        loader->setName(QStringLiteral("QRepDesigner1"));
        database.setDatabaseName(kDatabase);
        database.setDirectory(location);
        detail = new TVARazeraBand(&form);
        detail->setName(QStringLiteral("DetailBand1"));
        detail->setBandType(QR::rbDetail);
        detail->setParentPanel(report);
        detail->setDesignRect(QRectF(0, 0, 700, 30));
    }

    // Names quoted for the back end, as the query dialog's users type them.
    QString quoted(const QString &name) const
    {
        // People.DAT becomes "People.DAT" on the server and 'People.DAT' otherwise.
        return server ? u'"' + name + u'"' : u'\'' + name + u'\'';
    }

    // Makes a dataset of type T with a source named after it: People gets PeopleSource, a name
    // masterDetail later looks up. setUp runs after the dataset has its name and database, so it
    // can set tables, SQL or parameters on a dataset that is already tied to its database.
    template <typename T>
    T *dataSet(const QString &name, const std::function<void(T *)> &setUp)
    {
        auto *d = new T(&form);
        d->setName(name);
        d->setDatabaseName(kDatabase);
        setUp(d);
        auto *source = new TDataSource(&form);
        source->setName(name + QStringLiteral("Source"));
        source->setDataSet(d);
        return d;
    }

    TDBISAMTable *table(const QString &name, const QString &tableName)
    {
        return dataSet<TDBISAMTable>(name, [&](TDBISAMTable *t) { t->setTableName(tableName); });
    }

    // Persistent fields for every column, as Datasets ▸ Fields ▸ Add all makes them.
    static void persistentFields(TDataSet *d)
    {
        // The definitions are read first, since the fields are made from them. The dataset's owner
        // is the form, so the form is handed over as owner of the fields as well, as it is for
        // fields made by hand elsewhere.
        d->updateFieldDefs();
        d->createFieldsFromDefs(d->owner());
    }

    TVARazeraDBText *fieldText(const QString &name, TDataSet *d, const QString &field, double left)
    {
        auto *text = new TVARazeraDBText(&form);
        text->setName(name);
        text->setParentPanel(detail);
        text->setDesignRect(QRectF(left, 4, 100, 17));
        text->setDataSet(d);
        text->setDataField(field);
        return text;
    }

    // Called at the end of a builder, when fields, indexes and links are set, so that the report
    // is saved with its datasets open.
    void openAll()
    {
        for (Component *c : form.components())
            if (auto *d = qobject_cast<TDataSet *>(c))
                d->open();
    }
};

using Build = std::function<void(CorpusReport &)>;

// The Surname case: a list over People whose field has a label of its own.
void peopleWithLabels(CorpusReport &r)
{
    TDBISAMTable *people = r.table(QStringLiteral("People"), QStringLiteral("People.DAT"));
    // Without this there would be no field yet for findField to return: the table is not opened
    // until the end.
    CorpusReport::persistentFields(people);
    TField *last = people->findField(QStringLiteral("LastName"));
    last->setDisplayLabel(QStringLiteral("Surname"));
    last->setDisplayWidth(24);
    people->findField(QStringLiteral("FirstName"))->setVisible(false);
    people->moveField(last, 0);
    r.fieldText(QStringLiteral("LastNameText"), people, QStringLiteral("LastName"), 0);
    r.report->setDataSet(people);
    r.openAll();
}

void tableWithoutFields(CorpusReport &r)
{
    // No persistent fields are made here, so the fields appear only when the table is opened, and
    // the file has to get by without field components.
    TDBISAMTable *bookings = r.table(QStringLiteral("bookings"), QStringLiteral("bookings.DAT"));
    bookings->setIndexName(QStringLiteral("ByRoom"));
    r.fieldText(QStringLiteral("RoomText"), bookings, QStringLiteral("Room"), 0);
    r.report->setDataSet(bookings);
    r.openAll();
}

void typedQuery(CorpusReport &r)
{
    // On the server the text reads SELECT * FROM "bookings.DAT" WHERE "Persons" > :Least.
    // PostgreSQL folds unquoted names to lower case, so the column needs its quotes there; on the
    // other back end it stays bare.
    auto *q = r.dataSet<TDBISAMQuery>(QStringLiteral("Rooms"), [&](TDBISAMQuery *q) {
        q->setSqlText(QStringLiteral("SELECT * FROM %1 WHERE %2 > :Least")
                          .arg(r.quoted(QStringLiteral("bookings.DAT")), r.server ? QStringLiteral("\"Persons\"")
                                                                                   : QStringLiteral("Persons")));
        q->paramByName(QStringLiteral("Least")).setDataType(Db::ftInteger);
        q->paramByName(QStringLiteral("Least")).setAsString(QStringLiteral("2"));
    });
    CorpusReport::persistentFields(q);
    q->findField(QStringLiteral("Room"))->setDisplayLabel(QStringLiteral("Meeting room"));
    r.fieldText(QStringLiteral("RoomText"), q, QStringLiteral("Room"), 0);
    r.report->setDataSet(q);
    r.openAll();
}

void templateAndWizardQueries(CorpusReport &r)
{
    auto *templ = r.dataSet<TQRDWQuery>(QStringLiteral("Templated"), [&](TQRDWQuery *q) {
        q->setSqlText(QStringLiteral("SELECT * FROM %1").arg(r.quoted(QStringLiteral("Topics.DAT"))));
    });
    auto *wizard = r.dataSet<TWizQuery>(QStringLiteral("Wizard"), [&](TWizQuery *q) {
        q->setTableName(QStringLiteral("People.DAT"));
        q->orderFields()->add(QStringLiteral("LastName"));
        // This SQL says nothing about order, so the LastName in orderFields can only come back if
        // the order list is stored in its own right.
        q->setSqlText(QStringLiteral("SELECT * FROM %1").arg(r.quoted(QStringLiteral("People.DAT"))));
    });
    r.fieldText(QStringLiteral("TopicText"), templ, QStringLiteral("TopicID"), 0);
    r.fieldText(QStringLiteral("NameText"), wizard, QStringLiteral("LastName"), 120);
    r.report->setDataSet(wizard);
    r.openAll();
}

void calculatedAndLookupFields(CorpusReport &r)
{
    TDBISAMTable *people = r.table(QStringLiteral("People"), QStringLiteral("People.DAT"));
    TDBISAMTable *bookings = r.table(QStringLiteral("bookings"), QStringLiteral("bookings.DAT"));
    CorpusReport::persistentFields(bookings);
    auto *hours = new TFloatField(&r.form);
    hours->setName(QStringLiteral("bookingsHours"));
    hours->setFieldName(QStringLiteral("Hours"));
    hours->setFieldKind(Db::fkCalculated);
    hours->setDisplayFormat(QStringLiteral("0.00"));
    hours->setDataSet(bookings);
    auto *who = new TStringField(&r.form);
    who->setName(QStringLiteral("bookingsWho"));
    who->setFieldName(QStringLiteral("Who"));
    who->setSize(30);
    // A booking with PersonID 7 shows the LastName of the people row whose PersonID is 7. The keys
    // on the booking's side and on the people side are named separately, though here both are
    // PersonID.
    who->setFieldKind(Db::fkLookup);
    who->setLookupDataSet(people);
    who->setKeyFields(QStringLiteral("PersonID"));
    who->setLookupKeyFields(QStringLiteral("PersonID"));
    who->setLookupResultField(QStringLiteral("LastName"));
    who->setDisplayLabel(QStringLiteral("Booked by"));
    who->setDataSet(bookings);
    r.fieldText(QStringLiteral("WhoText"), bookings, QStringLiteral("Who"), 0);
    r.report->setDataSet(bookings);
    r.openAll();
}

void masterDetail(CorpusReport &r)
{
    TDBISAMTable *people = r.table(QStringLiteral("People"), QStringLiteral("People.DAT"));
    TDBISAMTable *bookings = r.table(QStringLiteral("bookings"), QStringLiteral("bookings.DAT"));
    bookings->setIndexName(QStringLiteral("ByPerson"));
    // The source exists because table made it along with People, so People has to be created
    // first. With PersonID as the master field, bookings shows just the rows of the current
    // person.
    bookings->setMasterSource(qobject_cast<TDataSource *>(r.form.findComponent(QStringLiteral("PeopleSource"))));
    bookings->setMasterFields(QStringLiteral("PersonID"));
    auto *sub = new TVARazeraSubdetail(&r.form);
    sub->setName(QStringLiteral("BookingsBand"));
    sub->setParentPanel(r.report);
    sub->setDesignRect(QRectF(0, 40, 700, 20));
    sub->setMaster(r.report);
    sub->setDataSet(bookings);
    r.report->setDataSet(people);
    r.openAll();
}

void scriptRichTextAndPicture(CorpusReport &r)
{
    r.loader->script()->setLines({QStringLiteral("[DetailBand1.BeforePrint]"), QStringLiteral("SETVAR('n', 1)")});
    auto *rich = new TVARazeraRichtext(&r.form);
    rich->setName(QStringLiteral("Notes"));
    rich->setParentPanel(r.detail);
    rich->setDesignRect(QRectF(0, 0, 300, 28));
    rich->document()->setHtml(QStringLiteral("<p><b>Bold</b> and <i>italic</i></p>"));
    auto *image = new TVARazeraImage(&r.form);
    image->setName(QStringLiteral("Logo"));
    image->setParentPanel(r.detail);
    image->setDesignRect(QRectF(320, 0, 24, 24));
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::darkCyan);
    image->picture()->setImage(logo);
    // No logo.png is written by this test, so the picture must travel inside the report file; the
    // name is a further property to keep.
    image->setFilename(QStringLiteral("logo.png"));
}

// The file names a table that is not there: the report still keeps its fields.
void missingTable(CorpusReport &r)
{
    TDBISAMTable *people = r.table(QStringLiteral("People"), QStringLiteral("People.DAT"));
    CorpusReport::persistentFields(people);
    people->findField(QStringLiteral("LastName"))->setDisplayLabel(QStringLiteral("Surname"));
    auto *calc = new TStringField(&r.form);
    calc->setName(QStringLiteral("PeopleFull"));
    calc->setFieldName(QStringLiteral("Full"));
    calc->setFieldKind(Db::fkCalculated);
    calc->setDataSet(people);
    r.fieldText(QStringLiteral("LastNameText"), people, QStringLiteral("LastName"), 0);
    r.report->setDataSet(people);
    // This must stay last: the fields above are made from the real table's columns, and only then
    // does the name change to a table that does not exist. openAll is not called, as there is
    // nothing to open.
    people->setTableName(QStringLiteral("Gone.DAT"));
}

} // namespace

tst_RoundTripCorpus::Result tst_RoundTripCorpus::cli(const QStringList &args)
{
    return RunCli(QStringLiteral(QUILLON_CLI), args);
}

QString tst_RoundTripCorpus::dump(const QString &file)
{
    // On failure the program's error text takes the place of the dump, so it can show up in the
    // message of a failed comparison.
    const Result r = cli({QStringLiteral("dump"), file});
    return r.exitCode == 0 ? r.out : QStringLiteral("dump failed: ") + r.err;
}

void tst_RoundTripCorpus::initTestCase()
{
    registerProgramClasses();
}

void tst_RoundTripCorpus::resaveKeepsEverything_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<Build>("build");
    // Lines of the original a first save may rightly drop.
    QTest::addColumn<QStringList>("mayDrop");
    // True where the datasets can be opened after loading: the first resave must then print no
    // error text, and the file is rendered as well. False demands a warning instead.
    QTest::addColumn<bool>("opens");
    const QList<std::tuple<const char *, Build, QStringList, bool>> cases = {
        {"fields with labels, order and widths", &peopleWithLabels, {}, true},
        {"table without persistent fields", &tableWithoutFields, {}, true},
        {"typed query with a parameter", &typedQuery, {}, true},
        {"template and wizard queries", &templateAndWizardQueries, {}, true},
        {"calculated and lookup fields", &calculatedAndLookupFields, {}, true},
        {"master and detail", &masterDetail, {}, true},
        {"script, rich text and picture", &scriptRichTextAndPicture, {}, true},
        // Not open, so not stored as open the next time.
        {"missing table", &missingTable, {QStringLiteral("Active = true")}, false},
    };
    for (const char *backend : {"sqlite", "postgres"})
        for (const auto &[name, build, mayDrop, opens] : cases)
            QTest::addRow("%s: %s", backend, name) << QString::fromLatin1(backend) << build << mayDrop << opens;
    // Its elements name the loader that saved it; after a load, the one that holds them.
    QTest::addRow("sqlite: elements demo") << QStringLiteral("sqlite") << Build()
                                           << QStringList{QStringLiteral("VARazeraer = ident QRDLoader")} << true;
}

// Expect: load and save gives a file holding every line of the original's dump; loading
// and saving that file gives it again byte for byte; a dataset that opens says nothing.
void tst_RoundTripCorpus::resaveKeepsEverything()
{
    QFETCH(QString, backend);
    QFETCH(Build, build);
    QFETCH(QStringList, mayDrop);
    QFETCH(bool, opens);
    const auto location = TestLocation::withDemo(backend, 40, 0, 0);
    REQUIRE_LOCATION(*location);
    QTemporaryDir dir;
    const QString original = dir.filePath(QStringLiteral("original.QR2"));
    // The demo row carries an empty Build, which tests false; its original is written by the
    // program itself instead of by a builder.
    if (build) {
        CorpusReport report(location->location(), location->isServer());
        build(report);
        // The file is flushed and closed when this block ends, before the program reads it.
        QFile file(original);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(report.save());
    } else {
        QCOMPARE(cli({QStringLiteral("save-demo"), original}).exitCode, 0);
    }

    const QString first = dir.filePath(QStringLiteral("first.QR2"));
    const QString second = dir.filePath(QStringLiteral("second.QR2"));
    const Result once = cli({QStringLiteral("resave"), original, first, QStringLiteral("--data"), location->location()});
    QVERIFY2(once.exitCode == 0, qPrintable(once.err));
    // A missing table is no failure: the exit code must be 0 either way, and only the error text
    // tells the two cases apart.
    if (opens)
        QVERIFY2(once.err.isEmpty(), qPrintable(once.err));
    else
        QVERIFY2(once.err.contains(QStringLiteral("warning")), qPrintable(once.err));
    const Result twice = cli({QStringLiteral("resave"), first, second, QStringLiteral("--data"), location->location()});
    QVERIFY2(twice.exitCode == 0, qPrintable(twice.err));

    // The first save is held only to keeping lines, since it may write bytes that differ from the
    // original. From then on the file must be stable, so the second save is compared byte for
    // byte.
    const QString lost = FirstDumpLineLost(dump(original), dump(first), mayDrop);
    QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("lost on the first save: ") + lost));
    QFile a(first), b(second);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Dumps are compared before the bytes, because a difference there prints as text, while the
    // byte check only reports true or false.
    QCOMPARE(dump(second), dump(first));
    QVERIFY(a.readAll() == b.readAll());

    // Rendering it says nothing about the stream's order of properties.
    if (opens) {
        // Every rendered row gets the parameter, though among the builders only typedQuery has a
        // Rooms dataset with a Least; for the others it must cause neither a failure nor a
        // message.
        const Result render = cli({QStringLiteral("render"), first, QStringLiteral("--pdf"),
                                   dir.filePath(QStringLiteral("out.pdf")), QStringLiteral("--data"),
                                   location->location(), QStringLiteral("--param"), QStringLiteral("Rooms.Least=1")});
        QVERIFY2(render.exitCode == 0 && render.err.isEmpty(), qPrintable(render.err));
    }
}

void tst_RoundTripCorpus::fieldLabelsSurviveReopening_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<Build>("build");
    QTest::newRow("sqlite: table open") << QStringLiteral("sqlite") << Build(&peopleWithLabels);
    QTest::newRow("sqlite: table missing") << QStringLiteral("sqlite") << Build(&missingTable);
    QTest::newRow("postgres: table open") << QStringLiteral("postgres") << Build(&peopleWithLabels);
}

// Expect: a field's label, width, visibility and place come back after opening and
// saving under another name, and the field's text on the page is captioned with it.
void tst_RoundTripCorpus::fieldLabelsSurviveReopening()
{
    QFETCH(QString, backend);
    QFETCH(Build, build);
    const auto location = TestLocation::withDemo(backend, 10, 0, 0);
    REQUIRE_LOCATION(*location);
    QByteArray bytes;
    {
        // The block destroys this report before the next is built, so only the bytes pass on, and
        // no two reports here hold a database of the same name at once.
        CorpusReport a(location->location(), location->isServer());
        build(a);
        bytes = a.save();
    }
    // The second round loads what the first one saved, so a label lost only on resaving a loaded
    // report is noticed too.
    for (int round = 0; round < 2; ++round) {
        CorpusReport b(location->location(), location->isServer());
        QVERIFY(b.load(bytes));
        auto *people = b.find<TDBISAMTable>(QStringLiteral("People"));
        QVERIFY(people);
        TField *last = people->findField(QStringLiteral("LastName"));
        QVERIFY2(last, qPrintable(people->fieldNames().join(u',')));
        QCOMPARE(last->displayLabel(), QStringLiteral("Surname"));
        QCOMPARE(b.find<TVARazeraDBText>(QStringLiteral("LastNameText"))->caption(), QStringLiteral("Surname"));
        // The missing-table row lands in the else branch: Gone.DAT cannot open, so the fields must
        // come from the file alone. Width, order and visibility are checked only for the open
        // table, as missingTable does not set them.
        if (people->active()) {
            QCOMPARE(last->displayWidth(), 24);
            QCOMPARE(people->fields().indexOf(last), 0);
            QVERIFY(!people->findField(QStringLiteral("FirstName"))->visible());
        } else {
            QVERIFY(people->findField(QStringLiteral("Full")));
            QVERIFY(people->findField(QStringLiteral("FirstName")));
        }
        bytes = b.save();
    }
}

QTEST_MAIN(tst_RoundTripCorpus)
#include "tst_roundtripcorpus.moc"
